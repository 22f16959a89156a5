// What the programs' built-in data lists share: the title-picture words as list items
// (each program packs its own title art in its folder; generated/NAME_title.h says which
// words), and the worksheet printers' title screen, whose art (sheet_title) lives here.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "common/data_list.h"
#include "common/flavour.h"
#include "common/language.h"

namespace slate {

// Adds WORDS to LIST, each as a number item: how a data list holds a title picture.
void add_title_words(DataList& list, const std::vector<std::uint16_t>& words);

// A program's data list of "modes", the MODE_NAMES (none: no such label), then "title",
// the TITLE_WORDS.
DataList modes_and_title(std::initializer_list<const char*> mode_names, const std::vector<std::uint16_t>& title_words);

// The list MAKE returns, made once for each language it is asked for in: a data list holds
// the title picture of the current language (generated/art/NAME_languages.h). Each call site
// (each MAKE, a lambda of its own) keeps its own lists.
template <class Make>
const DataList& in_current_language(Make make) {
  static std::map<std::string, DataList> made;
  static std::mutex guard;
  const std::lock_guard<std::mutex> lock(guard);
  const auto found = made.find(current_language());
  if (found != made.end()) return found->second;
  return made.emplace(current_language(), make()).first->second;
}

// The title screen of the worksheet printers, which share its picture (sheet_title).
constexpr Flavour::Title worksheet_title{
    .corner_x = 20, .corner_y = 10, .corner_mode = PutMode::xor_, .x = 90, .y = 25, .clear_row = 11};

}  // namespace slate
