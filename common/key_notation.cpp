#include "common/key_notation.h"

#include <utility>

namespace slate {

namespace {
std::string scan(int code) { return std::string{'\0', static_cast<char>(code)}; }

const std::vector<std::pair<std::string, std::string>>& names() {
  static const std::vector<std::pair<std::string, std::string>> n = [] {
    std::vector<std::pair<std::string, std::string>> v{
        {"ESC", "\x1b"}, {"ENTER", "\r"}, {"BS", "\b"}, {"TAB", "\t"}, {"SPACE", " "}, {"LB", "{"},
        {"UP", scan(72)}, {"DOWN", scan(80)}, {"LEFT", scan(75)}, {"RIGHT", scan(77)},
        {"HOME", scan(71)}, {"END", scan(79)}, {"DEL", scan(83)}};
    for (int f = 1; f <= 10; ++f) v.emplace_back("F" + std::to_string(f), scan(58 + f));
    return v;
  }();
  return n;
}
}  // namespace

bool parse_keys(const std::string& text, std::vector<std::string>& keys, std::string* error) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '{') {
      keys.emplace_back(1, text[i]);
      continue;
    }
    std::size_t close = text.find('}', i);
    std::string name = close == std::string::npos ? text.substr(i + 1) : text.substr(i + 1, close - i - 1);
    bool found = false;
    for (auto& [n, k] : names())
      if (close != std::string::npos && n == name) {
        keys.push_back(k);
        found = true;
        break;
      }
    if (!found) {
      if (error) *error = "unknown key name {" + name + (close == std::string::npos ? "" : "}");
      return false;
    }
    i = close;
  }
  return true;
}

std::string key_notation(const std::string& key) {
  if (key == "{") return "{LB}";
  for (auto& [n, k] : names())
    if (k == key && n != "SPACE") return "{" + n + "}";
  return key;
}

const std::vector<std::string>& named_keys() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> v;
    for (auto& nk : names()) v.push_back(nk.second);
    return v;
  }();
  return keys;
}

}  // namespace slate
