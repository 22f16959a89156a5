// The key notation of scripts and the interactive protocol: every character is the key of
// that character; {ESC} {ENTER} {BS} {TAB} {SPACE} {F1}..{F10} {UP} {DOWN} {LEFT} {RIGHT}
// {HOME} {END} {DEL} name keys, {LB} is "{".
#pragma once
#include <string>
#include <vector>

namespace slate {

// Appends the keys of `text` to `keys`; false (and *error set) on an unknown {NAME}.
bool parse_keys(const std::string& text, std::vector<std::string>& keys, std::string* error);
// The notation of one key (the inverse of parse_keys).
std::string key_notation(const std::string& key);
// Every named key, for random testing.
const std::vector<std::string>& named_keys();

}  // namespace slate
