/*
 * Builds each program's data list on the first call and returns the same constant list afterwards.
 * The values are read back in the order they were added: Program::load_title_picture goes to the
 * label "title" and takes numbers from there, and Program::start_up may take mode names before
 * that. Labels and order must therefore stay in step with those readers.
 */
#include "data/data_lists.h"

#include <cstdint>
#include <vector>

#include "generated/groupquo_title.h"
#include "generated/longquo_title.h"
#include "generated/pointquo_title.h"
#include "generated/sheet_title.h"

namespace slate {

namespace {
// A double holds every 16-bit word exactly, so load_title_picture gets the same word back.
void add_words(DataList& list, const std::vector<std::uint16_t>& words) {
  for (std::uint16_t w : words) list.add(static_cast<double>(w));
}
}  // namespace

const DataList& longquo_data() {
  static const DataList list = [] {
    DataList l;
    l.label("modes");
    for (const char* m : {". Demonstration", ". Examples with help", ". Step-by-Step Problems", ". Answers only"})
      l.add(std::string(m));
    l.label("title");
    add_words(l, art::longquo_title_words);
    return l;
  }();
  return list;
}

// Holds no mode names, so start_up cannot take them from this list.
const DataList& pointquo_data() {
  static const DataList list = [] {
    DataList l;
    l.label("title");
    add_words(l, art::pointquo_title_words);
    return l;
  }();
  return list;
}

const DataList& groupquo_data() {
  static const DataList list = [] {
    DataList l;
    l.label("modes");
    for (const char* m : {". Demonstration", ". Examples with help", ". Do it yourself", ". Speed Drill"})
      l.add(std::string(m));
    l.label("title");
    add_words(l, art::groupquo_title_words);
    return l;
  }();
  return list;
}

const DataList& quosheet_data() {
  static const DataList list = [] {
    DataList l;
    l.label("title");
    add_words(l, art::sheet_title_words);
    return l;
  }();
  return list;
}

const DataList& tablesheet_data() {
  static const DataList list = [] {
    DataList l;
    l.label("menu");
    for (const char* m : {"Multiplication Facts", "Division Facts", "Exit Program"}) l.add(std::string(m));
    l.label("multiplication");
    // The second factor runs fastest: counted from 0, the pair (3, 7) is number 3 * 10 + 7 = 37.
    for (int a = 0; a <= 9; ++a)
      for (int b = 0; b <= 9; ++b) {
        l.add(a);
        l.add(b);
      }
    l.label("division");
    // Zeros are left out, so the place differs from the list above: (3, 7) is number 2 * 9 + 6 =
    // 24.
    for (int a = 1; a <= 9; ++a)
      for (int b = 1; b <= 9; ++b) {
        l.add(a);
        l.add(b);
      }
    l.label("title");
    add_words(l, art::sheet_title_words);
    return l;
  }();
  return list;
}

}  // namespace slate
