// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogs' lookup and the choice of language.
#include "common/language.h"

#include "common/language_pack.h"

#include <algorithm>
#include <cstdlib>

namespace slate {

// The catalogs compiled from po/*.po at build time (tools/catalogs.py).
const std::vector<const Catalog*>& translated_languages();
// LANGUAGE's pack, installed now if it was not yet (common/language_pack.cpp).
bool fetch_language_pack(const Catalog& language);

namespace {

int english_plural(unsigned long n) { return n == 1 ? 0 : 1; }

const Catalog english{.code = "en",
                      // TRANSLATORS: the language's name in itself ("Español"), as `slate --languages`
                      // and the menu's choice of language show it. field: row 25, column 1, 20 cells, 1 row.
                      .name = marked("language name", "English"),
                      .plural_count = 2,
                      .plural_form = english_plural,
                      .entries = {}};

const Catalog* current = &english;
// The current language's messages: its catalog's, or those of its pack.
const std::vector<CatalogEntry>* current_entries = &english.entries;
std::string current_code = "en";

// The part of a locale name that names the language: "es_ES.UTF-8@euro" -> "es_ES".
std::string_view bare_code(std::string_view code) {
  std::size_t end = code.find_first_of(".@");
  return end == std::string_view::npos ? code : code.substr(0, end);
}

const Catalog* find_exact(std::string_view code) {
  for (const Catalog* c : languages())
    if (c->code == code) return c;
  return nullptr;
}

// A language's messages: the current one's as it was set (its pack's, where it comes in one),
// any other's as compiled in.
const std::vector<CatalogEntry>& entries_of(const Catalog& language) {
  return &language == current ? *current_entries : language.entries;
}

const CatalogEntry* find_entry_in(const Catalog& language, std::string_view context, std::string_view msgid) {
  const auto& entries = entries_of(language);
  auto it = std::lower_bound(entries.begin(), entries.end(), std::pair{context, msgid},
                             [](const CatalogEntry& e, const std::pair<std::string_view, std::string_view>& key) {
                               return std::pair{e.context, e.msgid} < key;
                             });
  if (it == entries.end() || it->context != context || it->msgid != msgid) return nullptr;
  return &*it;
}

const CatalogEntry* find_entry(std::string_view context, std::string_view msgid) {
  return find_entry_in(*current, context, msgid);
}

}  // namespace

const std::vector<const Catalog*>& languages() {
  static const std::vector<const Catalog*> all = [] {
    std::vector<const Catalog*> v{&english};
    for (const Catalog* c : translated_languages()) v.push_back(c);
    return v;
  }();
  return all;
}

const Catalog* find_language(std::string_view code) {
  code = bare_code(code);
  if (code == "C" || code == "POSIX") return &english;
  if (const Catalog* c = find_exact(code)) return c;
  std::size_t territory = code.find('_');
  if (territory != std::string_view::npos) return find_exact(code.substr(0, territory));
  return nullptr;
}

const Catalog& language_from_environment() {
  // LANGUAGE is a list, and gettext reads it only when a locale is set at all.
  auto value = [](const char* name) -> std::string_view {
    const char* v = std::getenv(name);
    return v ? v : "";
  };
  std::string_view locale = value("LC_ALL");
  if (locale.empty()) locale = value("LC_MESSAGES");
  if (locale.empty()) locale = value("LANG");
  std::string_view list = value("LANGUAGE");
  if (!list.empty() && !locale.empty() && bare_code(locale) != "C" && bare_code(locale) != "POSIX") {
    // As gettext does: the list decides, and when it names no shipped language the texts
    // stay as written, whatever the locale says.
    while (!list.empty()) {
      std::size_t colon = list.find(':');
      std::string_view code = list.substr(0, colon);
      if (!code.empty())
        if (const Catalog* c = find_language(code)) return *c;
      list = colon == std::string_view::npos ? std::string_view{} : list.substr(colon + 1);
    }
    return english;
  }
  if (const Catalog* c = locale.empty() ? nullptr : find_language(locale)) return *c;
  return english;
}

bool set_language(const Catalog& language) {
  const bool had = !language.in_pack || fetch_language_pack(language);
  current = had ? &language : &english;
  current_entries = language.in_pack && had ? pack_entries(language.code) : &current->entries;
  current_code = std::string(current->code);
  return had;
}

void set_current_language(const std::string& code) {
  const Catalog* c = find_language(code);
  set_language(c ? *c : english);
  current_code = code;
}

const std::string& current_language() { return current_code; }

const char* tr(const char* msgid) { return trc("", msgid); }

const char* trc(const char* context, const char* msgid) { return trc_in(*current, context, msgid); }

const char* trc_in(const Catalog& language, const char* context, const char* msgid) {
  const CatalogEntry* e = find_entry_in(language, context, msgid);
  return e && !e->translations.empty() && !e->translations[0].empty() ? e->translations[0].data() : msgid;
}

const char* tr_n(const char* one, const char* other, unsigned long n) {
  const CatalogEntry* e = find_entry("", one);
  if (!e) return n == 1 ? one : other;
  std::size_t form = static_cast<std::size_t>(current->plural_form(n));
  if (form >= e->translations.size() || e->translations[form].empty()) return n == 1 ? one : other;
  return e->translations[form].data();
}

const char* decimal_separator() {
  // TRANSLATORS: the one character that separates a number's decimals ("2.5"; Spanish "2,5").
  return trc("decimal separator", ".");
}

const char* thousands_separator() {
  // TRANSLATORS: what goes between a large number's thousands ("1,234"; Spanish "1.234"): one
  // character, a blank where the language groups with a space.
  return trc("thousands separator", ",");
}

namespace {
std::string replaced(std::string_view text, char from, std::string_view to) {
  std::string out;
  for (char c : text) {
    if (c == from)
      out.append(to);
    else
      out.push_back(c);
  }
  return out;
}
}  // namespace

std::string with_decimal_separator(std::string_view text) { return replaced(text, '.', decimal_separator()); }
std::string with_thousands_separator(std::string_view text) { return replaced(text, ',', thousands_separator()); }
bool is_decimal_point_key(std::string_view key) { return key == "." || key == decimal_separator(); }

std::string with_date_order(std::string_view date) {
  if (date.size() != 10 || date[2] != '-' || date[5] != '-') return std::string(date);
  // TRANSLATORS: field: printed page, 10 columns, 1 line. How the sheets write the day they
  // were printed: {day} and {month} have two digits, {year} four ("{day}.{month}.{year}").
  return fill(trc("date", "{month}-{day}-{year}"),
              {{"month", date.substr(0, 2)}, {"day", date.substr(3, 2)}, {"year", date.substr(6, 4)}});
}

std::string fill(std::string_view text, std::initializer_list<std::pair<std::string_view, std::string_view>> values) {
  std::string out;
  out.reserve(text.size() + 16);
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t open = text.find('{', i);
    if (open == std::string_view::npos) break;
    std::size_t close = text.find('}', open);
    if (close == std::string_view::npos) break;
    out.append(text.substr(i, open - i));
    std::string_view name = text.substr(open + 1, close - open - 1);
    auto v = std::find_if(values.begin(), values.end(), [&](const auto& p) { return p.first == name; });
    if (v != values.end())
      out.append(v->second);
    else
      out.append(text.substr(open, close - open + 1));
    i = close + 1;
  }
  out.append(text.substr(i));
  return out;
}

}  // namespace slate
