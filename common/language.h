// The language the suite speaks: the code of a catalog ("es", "pt_BR"), or "en", the
// English of the specification, which is the default. Set once at start-up, before any
// program runs.
#pragma once
#include <string>

namespace slate {

// The current language's code; "en" until set_current_language is called.
const std::string& current_language();
// Makes `code` the current language (not checked here: a code without a catalog or
// pictures of its own falls back to English wherever it is looked up).
void set_current_language(const std::string& code);

}  // namespace slate
