// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/problem_log.h"

#include <cmath>
#include <utility>

namespace slate {

void ProblemLog::start(std::string problem, double clock_seconds) {
  open_ = ProblemDetail{};
  open_->problem = std::move(problem);
  started_ = clock_seconds;
}

void ProblemLog::answer(std::string answer) {
  if (!open_ || open_->answers.size() >= max_answers) return;
  if (answer.size() > max_answer_length) answer.resize(max_answer_length);
  open_->answers.push_back(std::move(answer));
}

void ProblemLog::went_wrong_at(const char* step) {
  if (open_ && open_->first_wrong_step.empty()) open_->first_wrong_step = step;
}

void ProblemLog::asked_skip_count() {
  if (open_) open_->skip_count = true;
}

void ProblemLog::finish(bool right, double clock_seconds) {
  if (!open_) return;
  open_->right = right;
  double seconds = clock_seconds - started_;
  if (seconds < 0) seconds += 86400;                   // the clock went past midnight
  open_->seconds = std::round(seconds * 1000) / 1000;  // to the millisecond, as the clocks keep it
  finished_.push_back(std::move(*open_));
  open_.reset();
}

std::vector<ProblemDetail> ProblemLog::take() {
  open_.reset();
  return std::exchange(finished_, {});
}

}  // namespace slate
