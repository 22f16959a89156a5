// SPDX-License-Identifier: GPL-3.0-or-later
// The tutors that keep results in scores.DAT, one a program slot, and what the teacher's
// views call them: the one table the class's records, the class server's check of a
// recording and the teacher's page read. It is made from the programs' own Flavour rows
// (Flavour::Results), so a tutor that keeps results says only its slot there.
#pragma once
#include <algorithm>
#include <array>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/flavour.h"

namespace slate {

// The program slots a scores.DAT record holds: 1 to this.
inline constexpr int results_slot_count = 4;

struct ResultsSlot {
  int slot = 0;                            // 1 to results_slot_count
  std::string program;                     // the program's name
  std::string title;                       // the heading of its results
  std::array<std::string, 2> mode_titles;  // its test modes 3 and 4 (exercise slots 1 and 2)
  int most_problems = 99;                  // the most problems of one of its test lessons
};
using ResultsSlots = std::vector<ResultsSlot>;

// The entry of SLOTS for program slot SLOT; nullptr when no program keeps it.
inline const ResultsSlot* find_results_slot(const ResultsSlots& slots, int slot) {
  for (const ResultsSlot& s : slots)
    if (s.slot == slot) return &s;
  return nullptr;
}

// The programs of FLAVOURS that keep results (slot not 0), in slot order, each title given
// or else its name, "Mode 3" and "Mode 4". Throws std::logic_error when a slot is outside
// 1 to results_slot_count or two programs claim one. (Inline: the history module, a shared
// object, builds it with its own code.)
inline ResultsSlots results_slots(std::span<const Flavour* const> flavours) {
  ResultsSlots slots;
  for (const Flavour* f : flavours) {
    const Flavour::Results& r = f->results;
    if (r.slot == 0) continue;
    if (r.slot < 1 || r.slot > results_slot_count)
      throw std::logic_error(std::string(f->name) + " keeps results in slot " + std::to_string(r.slot) +
                             ", outside 1-" + std::to_string(results_slot_count));
    if (find_results_slot(slots, r.slot))
      throw std::logic_error(std::string(f->name) + " keeps results in slot " + std::to_string(r.slot) + ", which " +
                             find_results_slot(slots, r.slot)->program + " keeps");
    slots.push_back({r.slot,
                     f->name,
                     r.title ? r.title : f->name,
                     {r.mode_titles[0] ? r.mode_titles[0] : "Mode 3", r.mode_titles[1] ? r.mode_titles[1] : "Mode 4"},
                     r.most_problems});
  }
  std::sort(slots.begin(), slots.end(), [](const ResultsSlot& a, const ResultsSlot& b) { return a.slot < b.slot; });
  return slots;
}

}  // namespace slate
