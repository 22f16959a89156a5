// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's pages the server writes itself: the passcode form, and the notice shown
// while no passcode is set. Every text put into them is escaped.
#pragma once
#include <string>
#include <string_view>

namespace slate::classroom {

// TEXT with & < > " ' written as character references, safe in HTML text and attributes.
std::string html_escape(std::string_view text);

// The login page: the passcode form, with MESSAGE (plain text, may be "") above it.
std::string login_page(std::string_view message);

// The page that says a passcode is to be set on the teacher's machine; the teacher's view
// stays shut.
std::string no_passcode_page();

// The sources ('sha256-...', one a blank apart) that let each <style> block of HTML apply
// under a policy that refuses every other inline style.
std::string style_hashes(std::string_view html);

// The Content-Security-Policy of every teacher's page: scripts, styles, pictures and data
// from the server only, the style of the pages written here by its hash, never in a frame.
std::string teacher_content_policy();

}  // namespace slate::classroom
