// SPDX-License-Identifier: GPL-3.0-or-later
#include "classroom/request_checks.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace slate::classroom {

namespace {

std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// HOST (host[:port]) without the port its scheme takes when none is given.
std::string without_default_port(std::string host, std::string_view port) {
  if (host.size() > port.size() && host.compare(host.size() - port.size(), port.size(), port) == 0)
    host.resize(host.size() - port.size());
  return host;
}

// The library parses Range into the request it hands the handler as const; it owns the
// request as a variable of its own and, after the handler, cuts the answer to those ranges.
httplib::Ranges& ranges_of(const httplib::Request& req) { return const_cast<httplib::Request&>(req).ranges; }

}  // namespace

std::string foreign_origin(const httplib::Request& req) {
  if (lower(req.get_header_value("Sec-Fetch-Site")) == "cross-site") return "sent by a page of another site";
  if (!req.has_header("Origin")) return "";
  const std::string origin = lower(req.get_header_value("Origin"));
  const std::string host = lower(req.get_header_value("Host"));
  for (auto [scheme, port] : {std::pair{"http://", ":80"}, std::pair{"https://", ":443"}}) {
    const std::string_view prefix = scheme;
    if (!host.empty() && origin.rfind(prefix, 0) == 0 &&
        without_default_port(origin.substr(prefix.size()), port) == without_default_port(host, port))
      return "";
  }
  return "sent by a page of another site (" + req.get_header_value("Origin") + ")";
}

bool json_content(const httplib::Request& req) {
  std::string type = lower(req.get_header_value("Content-Type"));
  type = type.substr(0, type.find(';'));
  type.erase(std::remove(type.begin(), type.end(), ' '), type.end());
  type.erase(std::remove(type.begin(), type.end(), '\t'), type.end());
  return type == "application/json";
}

RangeAnswer answer_range(const httplib::Request& req, std::size_t size) {
  httplib::Ranges& ranges = ranges_of(req);
  if (ranges.size() != 1) {
    ranges.clear();
    return RangeAnswer::whole;
  }
  // -1 stands for an end not given: "first-" or the suffix "-last_count".
  auto& [first, last] = ranges.front();
  const auto end = static_cast<ssize_t>(size);
  if (first < 0) {
    if (last <= 0 || end == 0) return RangeAnswer::unsatisfiable;
    first = std::max<ssize_t>(0, end - last);
    last = end - 1;
    return RangeAnswer::part;
  }
  if (first >= end) return RangeAnswer::unsatisfiable;
  if (last < 0 || last >= end) last = end - 1;
  return RangeAnswer::part;
}

void ignore_range(const httplib::Request& req) { ranges_of(req).clear(); }

}  // namespace slate::classroom
