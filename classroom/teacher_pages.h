// The teacher's pages the server writes itself: the passcode form, and the notice shown
// while no passcode is set. Every text put into them is escaped.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace slate::classroom {

// TEXT with & < > " ' written as character references, safe in HTML text and attributes.
std::string html_escape(std::string_view text);

// The login page: the passcode form, with MESSAGE (plain text, may be "") above it.
std::string login_page(std::string_view message);

// The page that says how to set the passcode for FOLDER; the teacher's view stays shut.
std::string no_passcode_page(const std::filesystem::path& folder);

}  // namespace slate::classroom
