// The lookup every text goes through: English as written, and the placeholders a
// translator reorders.
#include <gtest/gtest.h>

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
