// SPDX-License-Identifier: GPL-3.0-or-later
#include "longquo/division_layout.h"

#include <array>

namespace slate {

namespace {
// The quotient under the divisor sits on row 15, leaving row 14 for the line above it. The
// dividend starts in column 3 or further right: a first product one digit longer than
// the dividend's first places puts its "-" and underline up to two columns left of it.
constexpr std::array<DivisionLayout, 7> layouts{{
    {Notation::bracket, 13, 5, true, "  ", "", QuotientPlace::over_dividend, 11, 2, DivisionRules::bracket, false},
    {Notation::stacked, 13, 3, false, "   ", "", QuotientPlace::under_divisor, 15, 2, DivisionRules::bar, false},
    {Notation::stacked_short, 13, 3, false, "   ", "", QuotientPlace::under_divisor, 15, 2, DivisionRules::bar, true},
    {Notation::chave, 13, 3, false, "   ", "", QuotientPlace::under_divisor, 15, 2, DivisionRules::corner, false},
    {Notation::chave_short, 13, 3, false, "   ", "", QuotientPlace::under_divisor, 15, 2, DivisionRules::corner, true},
    {Notation::colon, 13, 3, false, " : ", " = ", QuotientPlace::after_problem, 13, 1, DivisionRules::none, false},
    {Notation::staart, 13, 2, true, " ) ", " ( ", QuotientPlace::after_problem, 13, 1, DivisionRules::none, false},
}};
}  // namespace

const DivisionLayout& division_layout(Notation notation) {
  for (const DivisionLayout& layout : layouts)
    if (layout.notation == notation) return layout;
  return layouts[0];
}

}  // namespace slate
