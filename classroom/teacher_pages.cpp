// SPDX-License-Identifier: GPL-3.0-or-later
#include "classroom/teacher_pages.h"

#include <sodium.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <vector>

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

// A catalog's code as a language tag for HTML: "pt_BR" is "pt-BR".
std::string html_lang(std::string_view code) {
  std::string tag(code);
  std::replace(tag.begin(), tag.end(), '_', '-');
  return tag;
}

std::string page(std::string_view title, const std::string& body, const Catalog& language) {
  return "<!doctype html>\n<html lang=\"" + html_lang(language.code) +
         "\">\n<head>\n<meta charset=\"utf-8\">\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
         html_escape(title) + "</title>\n<link rel=\"icon\" href=\"data:,\">\n<style>" + std::string(page_style) +
         "</style>\n</head>\n<body>\n<main>\n" + body + "</main>\n</body>\n</html>\n";
}

// A translation as the text of an element: only & < > need writing as references there, so
// that "teacher's" stays as it is written.
std::string element_text(const Catalog& language, const char* english) {
  std::string out;
  for (char c : std::string_view(trc_in(language, "teacher page", english))) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else
      out += c;
  }
  return out;
}

}  // namespace

std::string html_escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // One pass over the input, so the & of a reference just written is never escaped again.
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

const Catalog& teacher_language(std::string_view chosen, std::string_view accept_language) {
  if (const Catalog* c = chosen.empty() ? nullptr : find_language(chosen)) return *c;
  struct Asked {
    std::string code;
    double weight;
  };
  std::vector<Asked> asked;
  for (std::size_t at = 0; at <= accept_language.size();) {
    std::size_t end = std::min(accept_language.find(',', at), accept_language.size());
    std::string_view item = accept_language.substr(at, end - at);
    at = end + 1;
    std::size_t semicolon = item.find(';');
    std::string_view tag = item.substr(0, semicolon);
    double weight = 1;
    if (semicolon != std::string_view::npos) {
      std::string_view q = item.substr(semicolon + 1);
      while (!q.empty() && q.front() == ' ') q.remove_prefix(1);
      if (q.substr(0, 2) == "q=") weight = std::atof(std::string(q.substr(2)).c_str());
    }
    std::string code;
    for (char c : tag)
      if (c != ' ') code += c == '-' ? '_' : c;
    // The region as catalogs name it ("pt_BR"), however the browser writes it.
    std::size_t region = code.find('_');
    for (std::size_t i = region == std::string::npos ? code.size() : region + 1; i < code.size(); ++i)
      code[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(code[i])));
    if (!code.empty() && code != "*" && weight > 0) asked.push_back({code, weight});
  }
  std::stable_sort(asked.begin(), asked.end(), [](const Asked& a, const Asked& b) { return a.weight > b.weight; });
  for (const Asked& a : asked)
    if (const Catalog* c = find_language(a.code)) return *c;
  return *languages().front();
}

std::string login_page(std::string_view message, const Catalog& language) {
  auto text = [&](const char* english) { return element_text(language, english); };
  // TRANSLATORS: the heading of the teacher's login page, and its title.
  const char* title = marked("teacher page", "Slate: the teacher's view");
  std::string body = "<h1>" + text(title) + "</h1>\n";
  if (!message.empty()) body += "<p class=\"message\" id=\"message\">" + html_escape(message) + "</p>\n";
  body += "<form method=\"post\" action=\"/teacher/login\">\n<label for=\"passcode\">" +
          // TRANSLATORS: the label of the passcode's box on the teacher's login page.
          text(marked("teacher page", "The teacher's passcode")) +
          "</label>\n"
          "<input id=\"passcode\" name=\"passcode\" type=\"password\" autocomplete=\"current-password\" "
          "required autofocus>\n<button type=\"submit\">" +
          // TRANSLATORS: the button that logs the teacher in.
          text(marked("teacher page", "Open the class")) + "</button>\n</form>\n";
  return page(trc_in(language, "teacher page", title), body, language);
}

std::string no_passcode_page(const Catalog& language) {
  // Only what to do: the server's folder would tell any device the teacher's login name
  // and home.
  auto text = [&](const char* english) { return element_text(language, english); };
  // TRANSLATORS: shown while the teacher's view is shut; {command} is the command to run,
  // "slate passcode", kept as it is.
  std::string said = text(marked("teacher page", "Set a passcode on the teacher's machine ({command})."));
  std::string body = "<h1>" + text("Slate: the teacher's view") + "</h1>\n<p id=\"message\">" +
                     fill(said, {{"command", "<code>slate passcode</code>"}}) + "</p>\n";
  // TRANSLATORS: the title of the page that says no passcode is set yet.
  return page(trc_in(language, "teacher page", marked("teacher page", "Slate: no passcode set")), body, language);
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
