// SPDX-License-Identifier: GPL-3.0-or-later
// What the class server checks of a request before it answers: that a request that
// changes something comes from the server's own pages, that a recording is JSON, and which
// part of a file a Range asks for.
#pragma once
#include <httplib.h>

#include <cstddef>
#include <string>

namespace slate::classroom {

// Why REQ was sent by a page of another site, "" when it was not: an Origin that is not
// this server's own (http or https with the Host the request was sent to; "null" is no
// site's), or Sec-Fetch-Site cross-site. A request with neither (a script, a device that
// is no browser) was not sent by a page.
std::string foreign_origin(const httplib::Request& req);

// True when REQ's Content-Type is application/json, with or without parameters. A page of
// another site can send this type only after asking first (a preflight), which the server
// never allows.
bool json_content(const httplib::Request& req);

enum class RangeAnswer { whole, part, unsatisfiable };
// How a file of SIZE bytes answers REQ's Range: whole without one (or with more than one,
// which is not served), part for one range that starts within the file (an end beyond it
// is the file's end), unsatisfiable for one that starts beyond it or is empty. The library
// cuts the answer to the request's ranges: they are left as the answer needs them.
RangeAnswer answer_range(const httplib::Request& req, std::size_t size);

// Leaves REQ's Range unanswered: a generated answer is sent whole.
void ignore_range(const httplib::Request& req);

}  // namespace slate::classroom
