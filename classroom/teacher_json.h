// What the teacher's page reads from the server: the class table and the history as JSON.
#pragma once
#include <string>
#include <vector>

#include "classroom/class_table.h"
#include "classroom/history.h"

namespace slate::classroom {

// {"columns": [{"program", "mode", "title", "mode_name", "slot"}...] (class_columns, in order),
//  "rows": [{"label", "name", "program", "mode", "problems", "right", "percent"}...],
//  "history": [{"date", "time", "label", "name", "program", "mode", "problems", "right"}...],
//  "history_error": TEXT}; a byte that is not UTF-8 shows as U+FFFD.
std::string class_json(const std::vector<ClassRow>& rows, const std::vector<HistoryRow>& history,
                       const std::string& history_error);

}  // namespace slate::classroom
