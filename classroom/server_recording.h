// The body a page sends to the class server at the end of a test lesson, read strictly:
// anything that is not one whole recording of a child that can exist is refused.
#pragma once
#include <string>
#include <string_view>

#include "classroom/recording.h"

namespace slate::classroom {

// The largest body the server reads as a recording.
constexpr std::size_t max_recording_body_bytes = 2048;

struct RecordingRequest {
  Recording recording;
  std::string id;  // the page's own name for this recording ("" when none), so a resend is known
};

// Reads BODY, a JSON object {"label", "name", "program_slot", "exercise_slot", "problems",
// "right"[, "date", "time", "id"]}; without date and time the lesson ended at NOW_DATE and
// NOW_TIME. False with a one-line *error when the body is oversized, malformed, has other
// fields, or names a slot, a count or a child that a results record cannot hold.
bool parse_recording(std::string_view body, const std::string& now_date, const std::string& now_time,
                     RecordingRequest& out, std::string* error);

// The local date (YYYY-MM-DD) and time (HH:MM:SS) now.
void local_date_time(std::string& date, std::string& time);

}  // namespace slate::classroom
