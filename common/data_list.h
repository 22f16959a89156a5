// SPDX-License-Identifier: GPL-3.0-or-later
// A program's built-in data: numbers and texts read in order, with named starting points.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace slate {

using DataItem = std::variant<double, std::string>;

struct DataList {
  std::vector<DataItem> items;
  std::map<std::string, std::size_t> labels;  // list name -> index of its first item

  void label(const std::string& name) { labels[name] = items.size(); }
  void add(double v) { items.emplace_back(v); }
  void add(const std::string& s) { items.emplace_back(s); }
  template <class It>
  void add_numbers(It first, It last) {
    for (; first != last; ++first) items.emplace_back(static_cast<double>(*first));
  }
};

}  // namespace slate
