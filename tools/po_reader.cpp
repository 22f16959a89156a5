// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/po_reader.h"

#include <cctype>
#include <sstream>

namespace slate::art_tools {

namespace {

[[noreturn]] void fail(int line, const std::string& why) { throw PoError("line " + std::to_string(line) + ": " + why); }

// The text of one quoted C string ("..." with \" \\ \n \t escapes), from its opening quote.
std::string unquote(const std::string& s, std::size_t from, int line) {
  if (from >= s.size() || s[from] != '"') fail(line, "expected a quoted string");
  std::string out;
  for (std::size_t i = from + 1; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '"') {
      if (s.find_first_not_of(" \t", i + 1) != std::string::npos) fail(line, "text after the closing quote");
      return out;
    }
    if (c != '\\') {
      out += c;
      continue;
    }
    if (++i == s.size()) break;
    switch (s[i]) {
      case 'n':
        out += '\n';
        break;
      case 't':
        out += '\t';
        break;
      case '"':
        out += '"';
        break;
      case '\\':
        out += '\\';
        break;
      default:
        fail(line, std::string("unknown escape \\") + s[i]);
    }
  }
  fail(line, "no closing quote");
}

struct Entry {
  std::string context, id, str;
  bool has_context = false, fuzzy = false, plural = false;
};

}  // namespace

std::map<std::string, std::string> read_po(const std::string& text) {
  std::map<std::string, std::string> out;
  std::istringstream in(text);
  std::string line;
  int n = 0;
  Entry e;
  std::string* field = nullptr;  // where a continuation line's string goes
  bool header_checked = false;
  auto finish = [&] {
    if (!header_checked && e.id.empty() && !e.str.empty()) {
      const std::size_t at = e.str.find("charset=");
      if (at != std::string::npos) {
        std::string charset = e.str.substr(at + 8, e.str.find_first_of(" \n;", at) - at - 8);
        for (char& c : charset) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (charset != "UTF-8") fail(n, "the catalog is in " + charset + ", not UTF-8");
      }
      header_checked = true;
    } else if (!e.id.empty() && !e.str.empty() && !e.fuzzy && !e.plural) {
      out[e.has_context ? e.context + '\x04' + e.id : e.id] = e.str;
    }
    e = Entry{};
    field = nullptr;
  };
  bool in_entry = false;
  std::string last_keyword;
  while (std::getline(in, line)) {
    ++n;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos) continue;
    const std::string body = line.substr(start);
    if (body.rfind("#~", 0) == 0) continue;  // an obsolete entry
    if (body[0] == '#') {
      if (in_entry) {
        finish();
        in_entry = false;
      }
      if (body.rfind("#,", 0) == 0 && body.find("fuzzy") != std::string::npos) e.fuzzy = true;
      continue;
    }
    if (body[0] == '"') {
      if (field == nullptr) fail(n, "a string outside any entry");
      *field += unquote(body, 0, n);
      continue;
    }
    const std::size_t space = body.find_first_of(" \t");
    const std::string keyword = body.substr(0, space);
    const std::size_t quote = space == std::string::npos ? std::string::npos : body.find('"', space);
    // An entry starts at its msgctxt, or at its msgid when it has none.
    if (keyword == "msgctxt" || (keyword == "msgid" && last_keyword != "msgctxt")) {
      if (in_entry) finish();
      in_entry = true;
    }
    last_keyword = keyword;
    if (keyword == "msgctxt") {
      e.has_context = true;
      field = &e.context;
    } else if (keyword == "msgid") {
      field = &e.id;
    } else if (keyword == "msgid_plural") {
      e.plural = true;
      field = &e.str;  // plural forms are not read; their strings are dropped with the entry
    } else if (keyword == "msgstr" || keyword.rfind("msgstr[", 0) == 0) {
      field = &e.str;
    } else {
      fail(n, "unknown keyword " + keyword);
    }
    if (quote == std::string::npos) fail(n, "expected a quoted string after " + keyword);
    *field += unquote(body, quote, n);
  }
  if (in_entry) finish();
  return out;
}

}  // namespace slate::art_tools
