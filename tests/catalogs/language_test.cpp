// SPDX-License-Identifier: GPL-3.0-or-later
// The lookup every text goes through: English as written, and the placeholders a
// translator reorders.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "common/language.h"

namespace slate {
namespace {

TEST(CatalogsFill, PutsEachValueWhereItsNameStands) {
  EXPECT_EQ(fill("{name}, {praise}!", {{"praise", "Great"}, {"name", "Anna"}}), "Anna, Great!");
  EXPECT_EQ(fill("You got{right} right in{right}", {{"right", " 4"}}), "You got 4 right in 4");
  // A name without a value, and braces that close nothing, stay as written.
  EXPECT_EQ(fill("{x} and {y", {{"z", "1"}}), "{x} and {y");
  EXPECT_EQ(fill("", {{"a", "1"}}), "");
}

TEST(CatalogsEnglish, IsTheSourceAsWritten) {
  set_language(*find_language("en"));
  EXPECT_EQ(current_language(), "en");
  EXPECT_STREQ(tr("SCORE"), "SCORE");
  EXPECT_STREQ(trc("mode", "Demonstration"), "Demonstration");
  EXPECT_STREQ(tr_n("{n} problem", "{n} problems", 1), "{n} problem");
  EXPECT_STREQ(tr_n("{n} problem", "{n} problems", 0), "{n} problems");
  EXPECT_STREQ(tr_n("{n} problem", "{n} problems", 2), "{n} problems");
}

TEST(CatalogsFindLanguage, ReadsLocaleNames) {
  for (const char* code : {"en", "en_GB", "en_US.UTF-8", "en@euro", "C", "POSIX", "C.UTF-8"}) {
    ASSERT_NE(find_language(code), nullptr) << code;
    EXPECT_EQ(find_language(code)->code, "en") << code;
  }
  for (const char* code : {"xx", "", "english"}) EXPECT_EQ(find_language(code), nullptr) << code;
}

}  // namespace
}  // namespace slate

namespace slate {
namespace {

// The environment as gettext programs read it; each case sets the four variables.
struct EnvironmentCase {
  const char *language, *lc_all, *lc_messages, *lang, *chosen;
};

class CatalogsEnvironment : public ::testing::TestWithParam<EnvironmentCase> {
 protected:
  void SetUp() override {
    for (const char* name : names) {
      const char* v = std::getenv(name);
      saved.emplace_back(v ? std::optional<std::string>(v) : std::nullopt);
    }
  }
  void TearDown() override {
    for (std::size_t i = 0; i < names.size(); ++i) put(names[i], saved[i] ? saved[i]->c_str() : nullptr);
  }
  static void put(const char* name, const char* value) {
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  const std::vector<const char*> names{"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
  std::vector<std::optional<std::string>> saved;
};

TEST_P(CatalogsEnvironment, ChoosesAsGettextDoes) {
  const EnvironmentCase& c = GetParam();
  put("LANGUAGE", c.language);
  put("LC_ALL", c.lc_all);
  put("LC_MESSAGES", c.lc_messages);
  put("LANG", c.lang);
  EXPECT_EQ(language_from_environment().code, c.chosen);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CatalogsEnvironment,
    ::testing::Values(EnvironmentCase{nullptr, nullptr, nullptr, nullptr, "en"},
                      EnvironmentCase{nullptr, nullptr, nullptr, "es_ES.UTF-8", "es"},
                      EnvironmentCase{nullptr, nullptr, nullptr, "C.UTF-8", "en"},
                      EnvironmentCase{nullptr, nullptr, nullptr, "xx_XX.UTF-8", "en"},
                      // LC_ALL before LC_MESSAGES before LANG.
                      EnvironmentCase{nullptr, "es_MX", "en_US", "en_US", "es"},
                      EnvironmentCase{nullptr, "", "es", "en_GB", "es"},
                      EnvironmentCase{nullptr, "C", "es", "es", "en"},
                      // LANGUAGE, a list, decides once a locale is set; its first shipped code wins.
                      EnvironmentCase{"xx_YY:xx:es", nullptr, nullptr, "en_US.UTF-8", "es"},
                      EnvironmentCase{"es", nullptr, nullptr, "en_US.UTF-8", "es"},
                      EnvironmentCase{"xx:yy", nullptr, nullptr, "es_ES.UTF-8", "en"},
                      EnvironmentCase{"es", nullptr, nullptr, nullptr, "en"},
                      EnvironmentCase{"es", nullptr, nullptr, "C", "en"}));

// Every message of every compiled catalog is found by the lookup (the table is sorted as
// it searches), and every count takes one of the language's plural forms.
TEST(CatalogsCompiled, EveryMessageIsFoundAndEveryCountHasAForm) {
  ASSERT_GE(languages().size(), 2u);
  EXPECT_EQ(languages().front()->code, "en");
  for (const Catalog* c : languages()) {
    set_language(*c);
    EXPECT_EQ(current_language(), c->code);
    for (const CatalogEntry& e : c->entries) {
      const std::string id(e.msgid), context(e.context);
      if (e.translations.size() == 1 && !e.translations[0].empty()) {
        EXPECT_EQ(trc(context.c_str(), id.c_str()), e.translations[0]) << c->code << ": " << id;
      }
    }
    for (unsigned long n = 0; n <= 1000; ++n) {
      const int form = c->plural_form(n);
      ASSERT_TRUE(form >= 0 && form < c->plural_count) << c->code << " n=" << n;
    }
  }
  set_language(*find_language("en"));
}

TEST(CatalogsCompiled, SpanishSpeaksWithItsOwnPluralsAndContexts) {
  set_language(*find_language("es_ES.UTF-8"));
  EXPECT_STREQ(tr("SCORE"), "NOTA");
  EXPECT_STREQ(trc("mode", "Demonstration"), "Demostración");
  EXPECT_STREQ(trc("elsewhere", "Demonstration"), "Demonstration");  // another context: not translated
  EXPECT_STREQ(tr("a text no catalog has"), "a text no catalog has");
  const char* one = "The divisor has{count} decimal.";
  const char* other = "The divisor has{count} decimals.";
  EXPECT_STREQ(tr_n(one, other, 1), "El divisor tiene{count} decimal.");
  EXPECT_STREQ(tr_n(one, other, 0), "El divisor tiene{count} decimales.");
  EXPECT_STREQ(tr_n(one, other, 3), "El divisor tiene{count} decimales.");
  set_language(*find_language("en"));
}

}  // namespace
}  // namespace slate
