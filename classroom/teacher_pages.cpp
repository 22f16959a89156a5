/*
 * Builds two small HTML pages as strings, a passcode form and a notice with a command to run. Both
 * wrap their own body in one shared frame that carries the head and the style. The frame escapes
 * the title but inserts the body as it stands, so each page function must escape the text it puts
 * into its body.
 */
#include "classroom/teacher_pages.h"

namespace slate::classroom {

namespace {

std::string page(std::string_view title, const std::string& body) {
  // The empty "data:," icon keeps browsers from asking the server for /favicon.ico.
  return "<!doctype html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
         html_escape(title) +
         "</title>\n<link rel=\"icon\" href=\"data:,\">\n<style>\n"
         "body { font: 16px/1.5 system-ui, sans-serif; margin: 0; background: #f4f6f8; color: #1d2530; }\n"
         "main { max-width: 26em; margin: 4em auto; background: #fff; padding: 1.5em 2em; border-radius: 8px;\n"
         "       box-shadow: 0 1px 4px rgba(0,0,0,.15); }\n"
         "h1 { font-size: 1.4em; margin: 0 0 .6em; }\n"
         "label { display: block; margin: 1em 0 .3em; }\n"
         "input { font: inherit; width: 100%; box-sizing: border-box; padding: .4em; }\n"
         "button { font: inherit; margin-top: 1em; padding: .4em 1.2em; }\n"
         ".message { color: #a30000; font-weight: 600; }\n"
         "code { background: #eef1f4; padding: .1em .3em; border-radius: 3px; word-break: break-all; }\n"
         "</style>\n</head>\n<body>\n<main>\n" +
         body + "</main>\n</body>\n</html>\n";
}

// A path as a shell takes it: in single quotes unless it is all plain characters.
std::string shell_word(const std::string& path) {
  // An empty path must be quoted too, or the shell would see no argument at all.
  if (!path.empty() && path.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/._-+") ==
                           std::string::npos)
    return path;
  std::string out = "'";
  // Nothing can be escaped inside single quotes, so a quote ends the string, adds an escaped quote
  // and starts a new string: it's becomes 'it'\''s'.
  for (char c : path) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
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

std::string login_page(std::string_view message) {
  std::string body = "<h1>Slate: the teacher's view</h1>\n";
  // With an empty message the paragraph is left out altogether.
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

std::string no_passcode_page(const std::filesystem::path& folder) {
  // The order matters: the path is quoted for the shell first, then escaped for HTML. A folder "a
  // b" becomes 'a b', then &#39;a b&#39;, which the browser shows as 'a b', ready to copy.
  std::string body =
      "<h1>Slate: the teacher's view</h1>\n"
      "<p id=\"message\">The teacher's view opens once a passcode is set. On the machine that runs the class "
      "server, set one with</p>\n<p><code>slate passcode --folder " +
      html_escape(shell_word(folder.string())) + "</code></p>\n<p>then open this page again.</p>\n";
  return page("Slate: no passcode set", body);
}

}  // namespace slate::classroom
