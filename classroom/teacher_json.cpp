#include "classroom/teacher_json.h"

#include <nlohmann/json.hpp>

namespace slate::classroom {

std::string class_json(const std::vector<ClassRow>& rows, const std::vector<HistoryRow>& history,
                       const std::string& history_error) {
  using nlohmann::json;
  json out = {{"columns", json::array()},
              {"rows", json::array()},
              {"history", json::array()},
              {"history_error", history_error}};
  for (const ClassColumn& c : class_columns())
    out["columns"].push_back(
        {{"program", c.program}, {"mode", c.mode}, {"title", c.title}, {"mode_name", c.mode_name}, {"slot", c.slot}});
  for (const ClassRow& r : rows)
    out["rows"].push_back({{"label", r.label},
                           {"name", r.name},
                           {"program", r.program},
                           {"mode", r.mode},
                           {"problems", r.problems},
                           {"right", r.right},
                           {"percent", r.percent}});
  for (const HistoryRow& h : history)
    out["history"].push_back({{"date", h.date},
                              {"time", h.time},
                              {"label", h.label},
                              {"name", h.name},
                              {"program", h.program},
                              {"mode", h.mode},
                              {"problems", h.problems},
                              {"right", h.right}});
  return out.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace slate::classroom
