// SPDX-License-Identifier: GPL-3.0-or-later
// The one lookup every text a child, parent or teacher reads goes through, and the
// language it answers in. English is the source: with no catalog (or a text a catalog
// lacks) a lookup returns the English as written, byte for byte.
//
// Marking a text: tr("...") for a whole text, trc("context", "...") where one English
// text needs two translations, tr_n("one", "other", n) for a text with a count. A text
// built from pieces is one sentence with named placeholders ("{count}"), filled by fill(),
// so a translator can put the pieces in the order the language needs. A comment starting
// "TRANSLATORS:" just above the call goes into the template for the translator.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace slate {

// One message of a compiled catalog. `context` is empty for a text without one;
// `translations` holds one text per plural form (one for a text without a plural).
struct CatalogEntry {
  std::string_view context, msgid;
  std::vector<std::string_view> translations;
};

// One language: its code ("es", "pt_BR"), its name in its own language, how many plural
// forms it has and which form a count takes (gettext's Plural-Forms, as a function).
struct Catalog {
  std::string_view code, name;
  int plural_count = 2;
  int (*plural_form)(unsigned long n) = nullptr;
  std::vector<CatalogEntry> entries;  // sorted by (context, msgid)
  // The entries are left out of this build: they come in the language's pack
  // (common/language_pack.h), fetched when the language is chosen.
  bool in_pack = false;
};

// Marks TEXT, meant in CONTEXT, for the template without looking it up (for a text set
// before any language is chosen); trc looks it up later.
constexpr const char* marked(const char* /*context*/, const char* text) { return text; }

// Every language the suite speaks, English first.
const std::vector<const Catalog*>& languages();

// The language found for CODE ("es", "es_ES.UTF-8", "pt_BR"), or nullptr: an exact code
// first, then the code without its territory. Encodings and modifiers are ignored.
const Catalog* find_language(std::string_view code);

// The language the environment asks for, as gettext programs read it: LANGUAGE (a list
// separated by ':'), else LC_ALL, LC_MESSAGES, LANG; "C" and "POSIX" are English. The first
// shipped language wins; none shipped: English.
const Catalog& language_from_environment();

// The language every lookup answers in from now on. A language whose texts come in a pack
// has it fetched first; false when it could not be, and the language is then English.
bool set_language(const Catalog& language);
// The same by CODE; a code with no catalog is still the current language's code (its
// pictures, say, may be shipped) while its texts stay English.
void set_current_language(const std::string& code);
// The current language's code ("en" until one is set).
const std::string& current_language();

// The current language's text for MSGID (MSGID itself when it has none).
const char* tr(const char* msgid);
// The same, for the MSGID meant in CONTEXT.
const char* trc(const char* context, const char* msgid);
// The form of ONE/OTHER (English: ONE for n == 1) the current language uses for N.
const char* tr_n(const char* one, const char* other, unsigned long n);
// trc in LANGUAGE, whatever the current language is: for a server that answers each
// request in the language that request asks for.
const char* trc_in(const Catalog& language, const char* context, const char* msgid);

// How the current language writes a decimal number ("2.5" in English, "2,5" in Spanish)
// and groups a large one's thousands ("1,234"; "1.234"). Computation never sees these:
// numbers are kept and typed with '.', and shown with these.
const char* decimal_separator();
const char* thousands_separator();
// TEXT, written with '.' for the point, as the current language shows it.
std::string with_decimal_separator(std::string_view text);
// TEXT, written with ',' between thousands, as the current language shows it.
std::string with_thousands_separator(std::string_view text);
// Whether KEY is the decimal point: '.', or the language's own separator.
bool is_decimal_point_key(std::string_view key);
// DATE as the device gives it (MM-DD-YYYY), written as the current language writes a
// date on a sheet ("31.01.2027" in German); any other text as it is.
std::string with_date_order(std::string_view date);

// TEXT with each "{name}" replaced by its value; a name without a value stays as written.
std::string fill(std::string_view text, std::initializer_list<std::pair<std::string_view, std::string_view>> values);

}  // namespace slate
