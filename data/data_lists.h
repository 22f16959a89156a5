// What the programs' built-in data lists share: the title-picture words as list items
// (each program packs its own title art in its folder; generated/NAME_title.h says which
// words), and the worksheet printers' title screen, whose art (sheet_title) lives here.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "common/data_list.h"
#include "common/flavour.h"
#include "common/language.h"

namespace slate {

// Adds WORDS to LIST, each as a number item: how a data list holds a title picture.
void add_title_words(DataList& list, const std::vector<std::uint16_t>& words);

// A program's data list of "modes", the MODE_NAMES each after ". " as the list holds them
// (none: no such label), then "title", the TITLE_WORDS.
DataList modes_and_title(std::initializer_list<const char*> mode_names, const std::vector<std::uint16_t>& title_words);

// The list MAKE builds, made once for each language it is asked in: a list holds texts in
// the current language, and a program's data_list() hands out a pointer that must stay valid.
template <typename Make>
const DataList& list_in_current_language(Make make) {
  static std::map<std::string, DataList> made;
  auto it = made.find(current_language());
  if (it == made.end()) it = made.emplace(current_language(), make()).first;
  return it->second;
}

// The line under a printed worksheet's heading where the child writes a name, with the DATE.
std::string worksheet_name_line(const std::string& date);

// The title screen of the worksheet printers, which share its picture (sheet_title).
constexpr Flavour::Title worksheet_title{
    .corner_x = 20, .corner_y = 10, .corner_mode = PutMode::xor_, .x = 90, .y = 25, .clear_row = 11};

}  // namespace slate
