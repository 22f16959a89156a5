// SPDX-License-Identifier: GPL-3.0-or-later
// What a test lesson keeps of each problem beside its score: the problem as shown, what the
// child typed, whether it was right, the first step of the work that went wrong, whether the
// skip count was asked for, and how long it took. The tutors note it as the child works;
// the lesson's recording hands it on with the results (Console::RecordedLesson).
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace slate {

// The names of the steps of a long division a problem can first go wrong at.
namespace wrong_step {
inline constexpr char quotient[] = "quotient";        // a quotient digit smaller than the one that fits
inline constexpr char product[] = "product";          // a quotient digit whose product is more than the number
inline constexpr char subtraction[] = "subtraction";  // a remainder typed wrong
inline constexpr char bring_down[] = "bring_down";    // the number brought down to is 10 times the divisor or more
inline constexpr char point[] = "point";              // the quotient's digits right, its point not
}  // namespace wrong_step

struct ProblemDetail {
  std::string problem;               // DIVIDEND/DIVISOR as shown, '.' for the point: "525/7", "12.75/2.5", "56/8"
  std::vector<std::string> answers;  // each answer typed, in order: digits and '.'
  bool right = false;                // the problem was answered right in the end
  std::string first_wrong_step;      // a name of wrong_step, "" when none went wrong
  bool skip_count = false;           // the child asked for the skip count
  double seconds = 0;                // from the first question to the judgement
};

// The problems of the lesson being worked. A call about the problem (answer, wrong step,
// skip count, finish) when none is open does nothing, so the routines the teaching modes
// share with the test modes note freely.
class ProblemLog {
 public:
  // A problem longer than this many answers (tries of a step-by-step problem, each
  // failed) keeps its first ones: a lesson's record stays small enough to send.
  static constexpr std::size_t max_answers = 24;
  // An answer keeps this many characters at the most (points typed again and again).
  static constexpr std::size_t max_answer_length = 16;

  // Opens PROBLEM (as ProblemDetail::problem), asked at CLOCK_SECONDS (the console's clock);
  // a problem still open is dropped.
  void start(std::string problem, double clock_seconds);
  bool open() const { return open_.has_value(); }
  // The child typed ANSWER for the open problem.
  void answer(std::string answer);
  // The open problem's work went wrong at STEP; only the first step of a problem is kept.
  void went_wrong_at(const char* step);
  // The child asked for the skip count during the open problem.
  void asked_skip_count();
  // The open problem was judged RIGHT (or given up: not right) at CLOCK_SECONDS.
  void finish(bool right, double clock_seconds);
  // The problems finished since the last take, in order; the log is left empty and an open
  // problem is dropped (a lesson left before its answer does not count it).
  std::vector<ProblemDetail> take();

 private:
  std::vector<ProblemDetail> finished_;
  std::optional<ProblemDetail> open_;
  double started_ = 0;
};

}  // namespace slate
