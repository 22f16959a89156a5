// SPDX-License-Identifier: GPL-3.0-or-later
// What the teacher's page reads from the server: the class table and the history as JSON,
// and the assignments it sets and each device asks for.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "classroom/assignments.h"
#include "classroom/class_table.h"
#include "classroom/history.h"
#include "classroom/needs_help.h"
#include "classroom/now_playing.h"
#include "common/language.h"

namespace slate::classroom {

// What the teacher's page is sent besides the class table.
struct TeacherView {
  std::string page_token;                       // the session's, for the changes it posts
  std::vector<AssignmentProgress> assignments;  // in force, oldest first
  std::vector<HelpMark> help;                   // who needs help (needs_help)
  std::vector<Child> class_list;                // the class list loaded
  std::string undo;                             // what the change an undo takes back did; "" for none
  std::vector<Playing> playing;                 // who is in a tutor now
  // The kinds of problems the class missed most (History::missed_by_divisor, _by_step).
  std::vector<MissedKind> missed_by_divisor, missed_by_step;
  const Catalog* language = nullptr;  // the tutors' and modes' names in it; null: English
};

// How many kinds of problems the teacher's page is shown as missed most, each way, and how
// many examples of each.
constexpr int missed_kinds_shown = 8, missed_examples_shown = 3;

// {"columns": [{"program", "mode", "title", "mode_name", "slot"}...] (class_columns, in order),
//  "rows": [{"label", "name", "program", "mode", "problems", "right", "percent"}...],
//  "history": [{"date", "time", "label", "name", "program", "mode", "problems", "right"}...],
//  "history_error": TEXT, "token": the page token,
//  "tutors": [{"program", "title", "sizes": "digits"|"divisors", "fewest", "most"}...],
//  "assignments": [{ASSIGNMENT, "done": [history rows], "not_started": [{"label", "name"}]}...],
//  "help": [{"label", "name", "program", "reason": "two_below_half"|"gave_up", "date"}...],
//  "class_list": [{"label", "name"}...], "undo": TEXT ("" when nothing can be undone),
//  "playing": [{"label", "name", "program"}...],
//  "missed": {"by_divisor": [MISSED...], "by_step": [MISSED...]}}, each MISSED
//  {"program", "mode", "kind", "missed", "problems", "examples": [PROBLEM...]};
// a byte that is not UTF-8 shows as U+FFFD. The titles and mode names are in VIEW's language.
std::string class_json(const std::vector<ClassRow>& rows, const std::vector<HistoryRow>& history,
                       const std::string& history_error, const TeacherView& view = {});

// {"problems": [PROBLEM...]}: a lesson's problems in order, each PROBLEM {"label", "name",
// "problem", "answers": [...], "right", "first_wrong_step", "skip_count", "seconds"}.
std::string lesson_problems_json(const std::vector<ProblemRow>& problems);

// The text under which the teacher's page and its login pages keep their own texts in
// the catalogs.
inline constexpr const char* teacher_page_context = "teacher page";

// {"language": CODE, "languages": [{"code", "name"}...] (every language the suite speaks,
//  English first, each named in itself), "texts": {ENGLISH: TRANSLATION...}}: LANGUAGE's
// translations of the teacher page's own texts; a text it does not translate is left out
// and stays English on the page.
std::string teacher_texts_json(const Catalog& language);

// {"id", "label", "name", "program", "mode", "dividend_digits", "divisor_digits",
//  "divisors": [..], "problems", "free_after", "date", "time"} of A, as a device reads it.
std::string assignment_json(const Assignment& a);
// {"assignment": assignment_json or null}: what GET /api/assignment answers.
std::string assignment_answer(const std::optional<Assignment>& a);

// Reads BODY, a JSON object {"label", "name", "program", "mode", "problems", "free_after"
// and, by the tutor, "dividend_digits" and "divisor_digits" or "divisors"}, into *OUT (its
// id, date and time left as they are). False with a one-line *ERROR when it is not such an
// object or the assignment cannot be set (assignment_problem).
bool parse_assignment(std::string_view body, Assignment& out, std::string* error);
// The number in BODY {"id": N}; 0 when it has none.
int parse_assignment_id(std::string_view body);

}  // namespace slate::classroom
