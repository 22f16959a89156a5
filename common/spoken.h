// SPDX-License-Identifier: GPL-3.0-or-later
// The sentences read aloud (Console::say), each made from a spoken template of the current
// language's catalog: what a teacher would say, never the screen's text, which a speech
// engine reads badly ("12 : 3" as "twelve three"). Numbers stay digits, which the voice
// reads in its language; a decimal gets the language's word for its point.
#pragma once
#include <string>
#include <string_view>

namespace slate {

// A number as the programs hold it (" 52", "12.75", "1 2 . 7 5"): blanks dropped, a
// decimal as the language says it ("12 point 75", "12 Komma 75").
std::string spoken_number(std::string_view number);
// "52 divided by 7".
std::string spoken_division(std::string_view dividend, std::string_view divisor);
// "How many times does 7 go into 52?": the question of a quotient's digit.
std::string spoken_goes_into(std::string_view divisor, std::string_view number);
// "How many groups of 8 are there in 56?"
std::string spoken_groups_question(std::string_view divisor, std::string_view dividend);
// "What is 52 minus 49?": the remainder asked for.
std::string spoken_subtraction(std::string_view number, std::string_view taken);
// "Now take 35.": the next working number.
std::string spoken_next_number(std::string_view number);
// "56 is more than 52. Try again.": a quotient digit too big.
std::string spoken_too_big(std::string_view product, std::string_view number);
// "72 is more than 10 times 7. Try again.": a quotient digit too small.
std::string spoken_ten_times(std::string_view number, std::string_view divisor);
// "The answer is 75."
std::string spoken_answer(std::string_view answer);
// "Super!" and "Super, Anna!": a praise word.
std::string spoken_praise(std::string_view word, std::string_view name = {});
// "Make a skip count.", "Count again!", "Not quite!"
std::string spoken_make_skip_count();
std::string spoken_count_again();
std::string spoken_not_quite();
// "Which would you like? Type its number.": a choice of numbered lines.
std::string spoken_choose();
// "How many problems would you like?"
std::string spoken_how_many_problems();
// "How many digits should the dividend have, from 3 to 5?", and the divisor's.
std::string spoken_dividend_digits(int low, int high);
std::string spoken_divisor_digits(int low, int high);
// The worksheet printers: "How many problems, a multiple of 3 from 3 to 18?", "Should all
// the problems have the same divisor?", "Is this right?", "The worksheet will have 72
// problems. ..."
std::string spoken_sheet_problem_count(int low, int high);
std::string spoken_same_divisor();
std::string spoken_is_this_right();
std::string spoken_sheet_size(int problems);
// "Type Y for yes or N for no.", with the language's keys.
std::string spoken_yes_no(std::string_view yes, std::string_view no);
// "Press the space bar to go on."
std::string spoken_go_on();
// "You may press C for a skip count.", "Press Escape to start again.": the prompts under a
// problem.
std::string spoken_skip_count_prompt();
std::string spoken_restart_prompt();
// "You got 3 right out of 4 problems, Anna. That is 75 percent." (the plural as the screen
// has it: a lesson left before its first problem counts as one)
std::string spoken_lesson_summary(int right, int problems, std::string_view name, int percent);
// The menu: "Hello, Anna! What shall we do?", "What is your name?", "What is your class?"
std::string spoken_hello(std::string_view name);
std::string spoken_ask_name();
std::string spoken_ask_class();

}  // namespace slate
