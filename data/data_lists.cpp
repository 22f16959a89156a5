#include "data/data_lists.h"

#include <cstdint>
#include <vector>

namespace slate::art {
extern const std::vector<std::uint16_t> longquo_title_words, pointquo_title_words, groupquo_title_words,
    sheet_title_words;
}

namespace slate {

namespace {
void add_words(DataList& list, const std::vector<std::uint16_t>& words, std::size_t first, std::size_t count) {
  for (std::size_t i = first; i < first + count && i < words.size(); ++i) list.add(static_cast<double>(words[i]));
}
}  // namespace

const DataList& longquo_data() {
  static const DataList list = [] {
    DataList l;
    l.label("modes");
    for (const char* m : {". Demonstration", ". Examples with help", ". Step-by-Step Problems", ". Answers only"})
      l.add(std::string(m));
    l.label("title");
    add_words(l, art::longquo_title_words, 0, 779 + 171);
    return l;
  }();
  return list;
}

const DataList& pointquo_data() {
  static const DataList list = [] {
    DataList l;
    l.label("title");
    add_words(l, art::pointquo_title_words, 0, 738);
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
    add_words(l, art::groupquo_title_words, 0, 500 + 157);
    return l;
  }();
  return list;
}

const DataList& quosheet_data() {
  static const DataList list = [] {
    DataList l;
    l.label("title");
    add_words(l, art::sheet_title_words, 0, 647);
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
    for (int a = 0; a <= 9; ++a)
      for (int b = 0; b <= 9; ++b) {
        l.add(a);
        l.add(b);
      }
    l.label("division");
    for (int a = 1; a <= 9; ++a)
      for (int b = 1; b <= 9; ++b) {
        l.add(a);
        l.add(b);
      }
    l.label("title");
    add_words(l, art::sheet_title_words, 0, 647);
    return l;
  }();
  return list;
}

}  // namespace slate
