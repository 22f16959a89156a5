// SPDX-License-Identifier: GPL-3.0-or-later
// What the programs' built-in data lists share: the title-picture words as list items
// (each program packs its own title art in its folder; generated/NAME_title.h says which
// words), and the worksheet printers' title screen, whose art (sheet_title) lives here.
#pragma once
#include <cstdint>
#include <forward_list>
#include <initializer_list>
#include <string>
#include <utility>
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

// The line under a printed worksheet's heading where the child writes a name, with the DATE.
std::string worksheet_name_line(const std::string& date);

// A program's data lists, one for each language it was asked for in (made once each: a
// data list holds the title picture of its language, generated/art/NAME_languages.h).
using LanguageLists = std::forward_list<std::pair<std::string, DataList>>;
// The list of LISTS for the current language, made with MAKE the first time it is asked for.
const DataList& in_current_language(LanguageLists& lists, DataList (*make)());

// The title screen of the worksheet printers, which share its picture (sheet_title).
constexpr Flavour::Title worksheet_title{
    .corner_x = 20, .corner_y = 10, .corner_mode = PutMode::xor_, .x = 90, .y = 25, .clear_row = 11};

}  // namespace slate
