// SPDX-License-Identifier: GPL-3.0-or-later
#include "classroom/now_playing.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "classroom/assignments.h"
#include "common/handover.h"
#include "common/record_text.h"
#include "common/results_file.h"

namespace slate::classroom {

bool parse_playing(std::string_view body, Playing& out, bool& playing, std::string* error) {
  using nlohmann::json;
  auto refuse = [&](const std::string& why) {
    *error = why;
    return false;
  };
  if (body.size() > 1024) return refuse("the body is too large");
  json j = json::parse(body.begin(), body.end(), nullptr, false);
  if (j.is_discarded() || !j.is_object() || j.size() != 4) return refuse("the body is not a JSON object of 4 fields");
  for (const char* key : {"label", "name", "program"})
    if (!j.contains(key) || !j[key].is_string()) return refuse(std::string(key) + " is not a text");
  if (!j.contains("playing") || !j["playing"].is_boolean()) return refuse("playing is not true or false");
  Playing p{trim_trailing_blanks(j["label"].get<std::string>()), trim_trailing_blanks(j["name"].get<std::string>()),
            j["program"].get<std::string>()};
  if (p.name.empty() || !fits_record(p.name, max_name_length))
    return refuse("the name takes 1 to " + std::to_string(max_name_length) + " plain characters");
  if (!fits_record(p.label, max_label_length))
    return refuse("the class takes up to " + std::to_string(max_label_length) + " plain characters");
  if (!find_assignable_tutor(p.program)) return refuse("no tutor that keeps results is called " + p.program);
  out = std::move(p);
  playing = j["playing"].get<bool>();
  return true;
}

NowPlaying::NowPlaying(std::chrono::minutes forget_after, std::size_t max_children)
    : forget_after_(forget_after), max_children_(max_children) {}

void NowPlaying::forget_old(Clock::time_point now) {
  std::erase_if(playing_, [&](const auto& p) { return now - p.second.second >= forget_after_; });
}

void NowPlaying::start(const Playing& p) {
  std::lock_guard lock(mutex_);
  const auto now = Clock::now();
  forget_old(now);
  auto key = std::make_pair(p.label, p.name);
  if (!playing_.count(key) && playing_.size() >= max_children_) return;  // a flood of made-up names
  playing_[key] = {p.program, now};
}

void NowPlaying::stop(const Playing& p) {
  std::lock_guard lock(mutex_);
  auto it = playing_.find({p.label, p.name});
  if (it != playing_.end() && it->second.first == p.program) playing_.erase(it);
}

std::vector<Playing> NowPlaying::now() {
  std::lock_guard lock(mutex_);
  forget_old(Clock::now());
  std::vector<Playing> out;
  for (const auto& [who, what] : playing_) out.push_back({who.first, who.second, what.first});
  return out;
}

}  // namespace slate::classroom
