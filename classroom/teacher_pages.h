// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's pages the server writes itself: the passcode form, and the notice shown
// while no passcode is set. Every text put into them is escaped.
#pragma once
#include <string>
#include <string_view>

#include "common/language.h"

namespace slate::classroom {

// The cookie in which the teacher's page keeps the language chosen on it.
inline constexpr const char* teacher_language_cookie = "slate-teacher-language";

// The language the teacher's pages speak: CHOSEN (the code kept in that cookie) when the
// suite speaks it, else the first of ACCEPT_LANGUAGE (the browser's languages, an
// Accept-Language header: "de-AT,de;q=0.9,en;q=0.5") it speaks, by weight, a tag's region
// dropped when only its language is shipped; else English.
const Catalog& teacher_language(std::string_view chosen, std::string_view accept_language);

// TEXT with & < > " ' written as character references, safe in HTML text and attributes.
std::string html_escape(std::string_view text);

// The login page in LANGUAGE: the passcode form, with MESSAGE (plain text, may be "", in
// the same language) above it.
std::string login_page(std::string_view message, const Catalog& language = *languages().front());

// The page that says, in LANGUAGE, that a passcode is to be set on the teacher's machine;
// the teacher's view stays shut.
std::string no_passcode_page(const Catalog& language = *languages().front());

// The sources ('sha256-...', one a blank apart) that let each <style> block of HTML apply
// under a policy that refuses every other inline style.
std::string style_hashes(std::string_view html);

// The Content-Security-Policy of every teacher's page: scripts, styles, pictures and data
// from the server only, the style of the pages written here by its hash, never in a frame.
std::string teacher_content_policy();

}  // namespace slate::classroom
