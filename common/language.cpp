#include "common/language.h"

namespace slate {

namespace {
std::string& language() {
  static std::string code = "en";
  return code;
}
}  // namespace

const std::string& current_language() { return language(); }

void set_current_language(const std::string& code) { language() = code; }

}  // namespace slate
