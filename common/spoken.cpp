// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/spoken.h"

#include <algorithm>
#include <cctype>

#include "common/language.h"

namespace slate {

std::string spoken_number(std::string_view number) {
  std::string digits;
  for (char c : number)
    if (c != ' ') digits += c;
  const std::size_t point = digits.find('.');
  if (point == std::string::npos) return digits;
  const std::string whole = point == 0 ? "0" : digits.substr(0, point);
  // TRANSLATORS: spoken aloud, no field. A decimal number as a teacher reads it: {whole} and
  // {fraction} are the digits before and after the point ("2 point 5"; German "2 Komma 5").
  return fill(trc("spoken", "{whole} point {fraction}"), {{"whole", whole}, {"fraction", digits.substr(point + 1)}});
}

std::string spoken_division(std::string_view dividend, std::string_view divisor) {
  // TRANSLATORS: spoken aloud, no field. The problem: {dividend} and {divisor} are numbers.
  return fill(trc("spoken", "{dividend} divided by {divisor}"),
              {{"dividend", spoken_number(dividend)}, {"divisor", spoken_number(divisor)}});
}

std::string spoken_goes_into(std::string_view divisor, std::string_view number) {
  // TRANSLATORS: spoken aloud, no field. The question of the quotient's next digit: how often
  // the divisor {divisor} fits in {number}.
  return fill(trc("spoken", "How many times does {divisor} go into {number}?"),
              {{"divisor", spoken_number(divisor)}, {"number", spoken_number(number)}});
}

std::string spoken_groups_question(std::string_view divisor, std::string_view dividend) {
  // TRANSLATORS: spoken aloud, no field. The facts tutor's question: groups of {divisor}
  // counted in {dividend}.
  return fill(trc("spoken", "How many groups of {divisor} are there in {dividend}?"),
              {{"divisor", spoken_number(divisor)}, {"dividend", spoken_number(dividend)}});
}

std::string spoken_subtraction(std::string_view number, std::string_view taken) {
  // TRANSLATORS: spoken aloud, no field. The remainder asked for: {taken} is taken from {number}.
  return fill(trc("spoken", "What is {number} minus {taken}?"),
              {{"number", spoken_number(number)}, {"taken", spoken_number(taken)}});
}

std::string spoken_next_number(std::string_view number) {
  // TRANSLATORS: spoken aloud, no field. The next digit was brought down: {number} is worked next.
  return fill(trc("spoken", "Now take {number}."), {{"number", spoken_number(number)}});
}

std::string spoken_too_big(std::string_view product, std::string_view number) {
  // TRANSLATORS: spoken aloud, no field. The digit typed was too big: its product {product} is
  // more than the number {number}.
  return fill(trc("spoken", "{product} is more than {number}. Try again."),
              {{"product", spoken_number(product)}, {"number", spoken_number(number)}});
}

std::string spoken_ten_times(std::string_view number, std::string_view divisor) {
  // TRANSLATORS: spoken aloud, no field. A digit typed before was too small: {number} is more
  // than ten times the divisor {divisor}.
  return fill(trc("spoken", "{number} is more than 10 times {divisor}. Try again."),
              {{"number", spoken_number(number)}, {"divisor", spoken_number(divisor)}});
}

std::string spoken_answer(std::string_view answer) {
  // TRANSLATORS: spoken aloud, no field. {answer} is the quotient.
  return fill(trc("spoken", "The answer is {answer}."), {{"answer", spoken_number(answer)}});
}

std::string spoken_praise(std::string_view word, std::string_view name) {
  // TRANSLATORS: spoken aloud, no field. {praise} is one of the praise words.
  if (name.empty()) return fill(trc("spoken", "{praise}!"), {{"praise", word}});
  // TRANSLATORS: spoken aloud, no field. {praise} is a praise word, {name} the child's name.
  return fill(trc("spoken", "{praise}, {name}!"), {{"praise", word}, {"name", name}});
}

std::string spoken_make_skip_count() {
  // TRANSLATORS: spoken aloud, no field. A skip count is the table of the divisor's multiples.
  return trc("spoken", "Let's make a skip count.");
}

std::string spoken_count_again() {
  // TRANSLATORS: spoken aloud, no field. After a wrong answer: the groups are counted again.
  return trc("spoken", "Let's count again!");
}

std::string spoken_not_quite() {
  // TRANSLATORS: spoken aloud, no field. A wrong answer.
  return trc("spoken", "Not quite!");
}

std::string spoken_choose() {
  // TRANSLATORS: spoken aloud, no field. The screen shows numbered choices.
  return trc("spoken", "Which would you like? Type its number.");
}

std::string spoken_how_many_problems() {
  // TRANSLATORS: spoken aloud, no field. The count is typed after it.
  return trc("spoken", "How many problems would you like?");
}

std::string spoken_dividend_digits(int low, int high) {
  // TRANSLATORS: spoken aloud, no field. The size of the problems is chosen: the dividend's
  // digits, a count from {low} to {high}.
  return fill(trc("spoken", "How many digits should the dividend have, from {low} to {high}?"),
              {{"low", std::to_string(low)}, {"high", std::to_string(high)}});
}

std::string spoken_divisor_digits(int low, int high) {
  // TRANSLATORS: spoken aloud, no field. The size of the problems is chosen: the divisor's
  // digits, a count from {low} to {high}.
  return fill(trc("spoken", "How many digits should the divisor have, from {low} to {high}?"),
              {{"low", std::to_string(low)}, {"high", std::to_string(high)}});
}

std::string spoken_sheet_problem_count(int low, int high) {
  // TRANSLATORS: spoken aloud, no field. The worksheet's count of problems, a multiple of 3
  // from {low} to {high}.
  return fill(trc("spoken", "How many problems, a multiple of 3 from {low} to {high}?"),
              {{"low", std::to_string(low)}, {"high", std::to_string(high)}});
}

std::string spoken_same_divisor() {
  // TRANSLATORS: spoken aloud, no field. Whether every problem of the worksheet has one divisor.
  return trc("spoken", "Should all the problems have the same divisor?");
}

std::string spoken_is_this_right() {
  // TRANSLATORS: spoken aloud, no field. The choices for the worksheet are asked to be confirmed.
  return trc("spoken", "Is this right?");
}

std::string spoken_sheet_size(int problems) {
  // TRANSLATORS: spoken aloud, no field. The facts worksheet about to be printed; {count} is its
  // number of problems.
  return fill(trc("spoken",
                  "The worksheet will have {count} problems. If this is not what you want, press Escape to start "
                  "again."),
              {{"count", std::to_string(problems)}});
}

std::string spoken_yes_no(std::string_view yes, std::string_view no) {
  std::string yes_key(yes), no_key(no);
  for (std::string* k : {&yes_key, &no_key})
    for (char& c : *k) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // TRANSLATORS: spoken aloud, no field. How a yes-or-no question is answered: {yes} and {no}
  // are the language's keys (the texts of contexts "yes key" and "no key"), as capitals.
  return fill(trc("spoken", "Type {yes} for yes or {no} for no."), {{"yes", yes_key}, {"no", no_key}});
}

std::string spoken_go_on() {
  // TRANSLATORS: spoken aloud, no field. The program waits for the space bar.
  return trc("spoken", "Press the space bar to go on.");
}

std::string spoken_skip_count_prompt() {
  // TRANSLATORS: spoken aloud, no field. C is the key that shows the table of the divisor's
  // multiples.
  return trc("spoken", "You may press C for a skip count.");
}

std::string spoken_restart_prompt() {
  // TRANSLATORS: spoken aloud, no field. Escape is the key that starts the problem again.
  return trc("spoken", "Press Escape to start again.");
}

std::string spoken_lesson_summary(int right, int problems, std::string_view name, int percent) {
  // TRANSLATORS: spoken aloud, no field. The lesson's summary: {right} of {problems} answers
  // were right; {name} is the child's name; {percent} the share right, a number. The plural
  // follows {problems}.
  const char* summary = tr_n("You got {right} right out of {problems} problem, {name}. That is {percent} percent.",
                             "You got {right} right out of {problems} problems, {name}. That is {percent} percent.",
                             static_cast<unsigned long>(std::max(problems, 1)));
  return fill(summary, {{"right", std::to_string(right)},
                        {"problems", std::to_string(problems)},
                        {"name", name},
                        {"percent", std::to_string(percent)}});
}

std::string spoken_hello(std::string_view name) {
  // TRANSLATORS: spoken aloud, no field. The menu greets the child, {name}, and offers the programs.
  return fill(trc("spoken", "Hello, {name}! What shall we do?"), {{"name", name}});
}

std::string spoken_ask_name() {
  // TRANSLATORS: spoken aloud, no field. The child types a name.
  return trc("spoken", "What is your name?");
}

std::string spoken_ask_class() {
  // TRANSLATORS: spoken aloud, no field. The child types the class.
  return trc("spoken", "What is your class?");
}

}  // namespace slate
