// SPDX-License-Identifier: GPL-3.0-or-later
// How a division is written: the ways schools lay out a long division, by name, for the
// options, the settings and every program that shows or prints one.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "common/language.h"

namespace slate {

enum class Notation {
  bracket,        // divisor left of a bracket, quotient on top
  stacked,        // divisor right behind a bar, quotient under it
  stacked_short,  // stacked, the step-by-step remainders typed without the products
  chave,          // divisor right inside a corner, quotient under it
  chave_short,    // chave, the step-by-step remainders typed without the products
  colon,          // dividend : divisor = quotient on one row
  staart,         // divisor ) dividend ( quotient
};

struct NotationName {
  Notation notation;
  const char* name;         // as --notation takes it
  const char* description;  // one line, as --notations lists it
  // The word in front of a final remainder ("37 remainder 2"), in English as the notation's
  // schools say it; shown through trc("remainder word", ...), so the language's catalog
  // gives its own.
  const char* remainder_word;
  // Its short name as the menu shows it, looked up through trc("layout", ...).
  const char* shown;
};

inline constexpr std::array<NotationName, 7> notation_names{{
    {Notation::bracket, "bracket", "divisor left of the bracket, quotient on top (USA, UK, Australia, Japan)",
     // TRANSLATORS: field: printed page, 12 columns, 1 line. The word before a remainder on the
     // worksheet's answer page ("37 remainder 2"), in the bracket and the stacked and chave forms.
     marked("remainder word", "remainder"),
     // TRANSLATORS: field: row 25, after the menu's "/ changes the layout:", 14 cells, 1 row. How
     // divisions are written ("stacked": the divisor right of the dividend behind a bar;
     // "short": only the remainders written; "chave": the Brazilian corner; "staart": the Dutch
     // form; "colon": 84 : 4 = 21 on one line).
     marked("layout", "bracket")},
    {Notation::stacked, "stacked", "divisor right behind a bar, quotient under it (Spain, France, Italy, Russia)",
     marked("remainder word", "remainder"),
     // TRANSLATORS: field: row 25, after the menu's "/ changes the layout:", 14 cells, 1 row.
     marked("layout", "stacked")},
    {Notation::stacked_short, "stacked-short", "stacked, writing only the remainders (Spain, Latin America)",
     marked("remainder word", "remainder"),
     // TRANSLATORS: field: row 25, after the menu's "/ changes the layout:", 14 cells, 1 row.
     marked("layout", "stacked, short")},
    {Notation::chave, "chave", "divisor right inside a corner, quotient under it (Brazil)",
     marked("remainder word", "remainder"),
     // TRANSLATORS: field: row 25, after the menu's "/ changes the layout:", 14 cells, 1 row.
     marked("layout", "chave")},
    {Notation::chave_short, "chave-short", "chave, writing only the remainders (Brazil, Latin America)",
     marked("remainder word", "remainder"),
     // TRANSLATORS: field: row 25, after the menu's "/ changes the layout:", 14 cells, 1 row.
     marked("layout", "chave, short")},
    {Notation::colon, "colon", "dividend : divisor = quotient on one line (Germany, Poland, Scandinavia)",
     // TRANSLATORS: field: printed page, 12 columns, 1 line. The word before a remainder on the
     // answer page in the colon form, as German schools write it ("37 Rest 2").
     marked("remainder word", "Rest"),
     // TRANSLATORS: field: row 25, after the menu's "/ changes the layout:", 14 cells, 1 row.
     marked("layout", "colon")},
    {Notation::staart, "staart", "divisor ) dividend ( quotient (the Netherlands)",
     // TRANSLATORS: field: printed page, 12 columns, 1 line. The word before a remainder on the
     // answer page in the staart form, as Dutch schools write it ("37 rest 2").
     marked("remainder word", "rest"),
     // TRANSLATORS: field: row 25, after the menu's "/ changes the layout:", 14 cells, 1 row.
     marked("layout", "staart")},
}};

// The notation of a name, or none for a name that is not one.
inline std::optional<Notation> notation_named(std::string_view name) {
  for (const NotationName& n : notation_names)
    if (name == n.name) return n.notation;
  return std::nullopt;
}

// How the schools of a language write a division, for a language code ("de", "pt_BR",
// "es-419", "fr_FR.UTF-8"); the bracket for English and for a language not listed.
inline Notation default_notation(std::string_view language) {
  const std::size_t end = language.find_first_of(".@");
  language = language.substr(0, end);
  if (language == "pt_BR" || language == "pt-BR") return Notation::chave;
  const std::string_view primary = language.substr(0, language.find_first_of("_-"));
  for (std::string_view stacked : {"es", "fr", "it", "pt", "tr", "ru", "uk"})
    if (primary == stacked) return Notation::stacked;
  if (primary == "de" || primary == "pl") return Notation::colon;
  if (primary == "nl") return Notation::staart;
  return Notation::bracket;
}

// The row of a notation.
inline const NotationName& notation_name(Notation notation) {
  for (const NotationName& n : notation_names)
    if (n.notation == notation) return n;
  return notation_names[0];
}

// The word in front of a final remainder in NOTATION, in the current language.
inline const char* remainder_word(Notation notation) {
  return trc("remainder word", notation_name(notation).remainder_word);
}

// The next notation after NOTATION in the list, the first after the last.
inline Notation next_notation(Notation notation) {
  for (std::size_t i = 0; i < notation_names.size(); ++i)
    if (notation_names[i].notation == notation) return notation_names[(i + 1) % notation_names.size()].notation;
  return notation_names[0].notation;
}

}  // namespace slate
