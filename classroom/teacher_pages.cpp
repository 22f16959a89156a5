// SPDX-License-Identifier: GPL-3.0-or-later
#include "classroom/teacher_pages.h"

#include <sodium.h>

namespace slate::classroom {

namespace {

// The style of the pages written here, inline: its hash is in their content policy.
constexpr std::string_view page_style =
    "\n"
    "body { font: 16px/1.5 system-ui, sans-serif; margin: 0; background: #f4f6f8; color: #1d2530; }\n"
    "main { max-width: 26em; margin: 4em auto; background: #fff; padding: 1.5em 2em; border-radius: 8px;\n"
    "       box-shadow: 0 1px 4px rgba(0,0,0,.15); }\n"
    "h1 { font-size: 1.4em; margin: 0 0 .6em; }\n"
    "label { display: block; margin: 1em 0 .3em; }\n"
    "input { font: inherit; width: 100%; box-sizing: border-box; padding: .4em; }\n"
    "button { font: inherit; margin-top: 1em; padding: .4em 1.2em; }\n"
    ".message { color: #a30000; font-weight: 600; }\n"
    "code { background: #eef1f4; padding: .1em .3em; border-radius: 3px; }\n";

std::string page(std::string_view title, const std::string& body) {
  return "<!doctype html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
         html_escape(title) + "</title>\n<link rel=\"icon\" href=\"data:,\">\n<style>" + std::string(page_style) +
         "</style>\n</head>\n<body>\n<main>\n" + body + "</main>\n</body>\n</html>\n";
}

}  // namespace

std::string html_escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string login_page(std::string_view message) {
  std::string body = "<h1>Slate: the teacher's view</h1>\n";
  if (!message.empty()) body += "<p class=\"message\" id=\"message\">" + html_escape(message) + "</p>\n";
  body +=
      "<form method=\"post\" action=\"/teacher/login\">\n"
      "<label for=\"passcode\">The teacher's passcode</label>\n"
      "<input id=\"passcode\" name=\"passcode\" type=\"password\" autocomplete=\"current-password\" required "
      "autofocus>\n"
      "<button type=\"submit\">Open the class</button>\n"
      "</form>\n";
  return page("Slate: the teacher's view", body);
}

std::string no_passcode_page() {
  // Only what to do: the server's folder would tell any device the teacher's login name
  // and home.
  std::string body =
      "<h1>Slate: the teacher's view</h1>\n"
      "<p id=\"message\">Set a passcode on the teacher's machine (<code>slate passcode</code>).</p>\n";
  return page("Slate: no passcode set", body);
}

std::string style_hashes(std::string_view html) {
  std::string sources;
  for (std::size_t at = html.find("<style"); at != std::string_view::npos; at = html.find("<style", at)) {
    std::size_t from = html.find('>', at), to = html.find("</style>", at);
    if (from == std::string_view::npos || to == std::string_view::npos || to < from) break;
    std::string_view text = html.substr(from + 1, to - from - 1);
    unsigned char hash[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(hash, reinterpret_cast<const unsigned char*>(text.data()), text.size());
    char base64[sodium_base64_ENCODED_LEN(sizeof hash, sodium_base64_VARIANT_ORIGINAL)];
    sodium_bin2base64(base64, sizeof base64, hash, sizeof hash, sodium_base64_VARIANT_ORIGINAL);
    sources += std::string(sources.empty() ? "" : " ") + "'sha256-" + base64 + "'";
    at = to;
  }
  return sources;
}

std::string teacher_content_policy() {
  static const std::string policy =
      "default-src 'none'; script-src 'self'; style-src 'self' " + style_hashes(login_page("")) +
      "; img-src 'self' data:; connect-src 'self'; form-action 'self'; base-uri 'none'; frame-ancestors 'none'";
  return policy;
}

}  // namespace slate::classroom
