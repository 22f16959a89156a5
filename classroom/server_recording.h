// SPDX-License-Identifier: GPL-3.0-or-later
// The body a page sends to the class server at the end of a test lesson, read strictly:
// anything that is not one whole recording of a child that can exist is refused.
#pragma once
#include <ctime>
#include <string>
#include <string_view>

#include "classroom/recording.h"

namespace slate::classroom {

// The largest body the server reads as a recording: room for the detail of every problem
// of the longest lesson a tutor asks for.
constexpr std::size_t max_recording_body_bytes = 16384;

// The server's clock as a recording is read.
struct RecordingClock {
  std::string date, time;  // now (YYYY-MM-DD, HH:MM:SS): a lesson that names no end ended then
  std::string latest;      // a day from now, "YYYY-MM-DD HH:MM:SS": no lesson ends later
};

// The clock at NOW, in local time: a device's clock may run somewhat ahead of the server's,
// or keep another time zone, but never a day ahead.
RecordingClock recording_clock(std::time_t now);

// Reads BODY, a JSON object {"label", "name", "program_slot", "exercise_slot", "problems",
// "right"[, "date", "time", "id", "problem_details", "assignment_id"]}; without date and
// time the lesson ended at NOW. problem_details (a page from before it sends none) is a list
// of at most "problems" objects {"problem": "525/7", "answers": ["0", "7"], "right": true,
// "first_wrong_step": "" or a step's name, "skip_count": false, "seconds": 4.2}. False with
// a one-line *error when the body is oversized, malformed, has other fields, or names a
// slot, a count, an end, a child or a problem that no tutor sends: a lesson of no problems
// or of more than its tutor asks, one that ends more than a day after NOW, a problem not
// DIVIDEND/DIVISOR in digits and points, more answers than a problem keeps, an answer
// other than digits and points, a step no tutor names, or an assignment number that is not
// a whole number from 1.
bool parse_recording(std::string_view body, const RecordingClock& now, SentRecording& out, std::string* error);

}  // namespace slate::classroom
