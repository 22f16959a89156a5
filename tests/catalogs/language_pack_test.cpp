// SPDX-License-Identifier: GPL-3.0-or-later
// Each language's pack, as the page fetches it, holds exactly what the desktop compiles in;
// a pack that is not whole is refused; and a language whose texts come in a pack is fetched
// when it is chosen, once, or left for English when it cannot be had.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "common/language.h"
#include "common/language_pack.h"
#include "generated/art/longquo_title_languages.h"
#include "generated/art/prompt_languages.h"

namespace slate {
namespace {

std::string pack_file(std::string_view code) {
  std::ifstream in(std::string(SLATE_PACKS_DIR) + "/" + std::string(code) + ".bin", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(CatalogsPack, HoldsEachLanguagesMessagesAndPicturesAsCompiledIn) {
  ASSERT_GT(languages().size(), 1u) << "no catalog to pack";
  for (const Catalog* c : languages()) {
    if (c->code == "en") continue;
    std::string error;
    ASSERT_TRUE(install_language_pack(pack_file(c->code), &error)) << c->code << ": " << error;
    const std::vector<CatalogEntry>* entries = pack_entries(c->code);
    ASSERT_NE(entries, nullptr);
    ASSERT_EQ(entries->size(), c->entries.size()) << c->code;
    for (std::size_t i = 0; i < entries->size(); ++i) {
      const CatalogEntry &packed = (*entries)[i], &compiled = c->entries[i];
      EXPECT_EQ(packed.context, compiled.context) << c->code;
      EXPECT_EQ(packed.msgid, compiled.msgid) << c->code;
      EXPECT_EQ(packed.translations, compiled.translations) << c->code << ": " << compiled.msgid;
      // The lookup hands out each text as a C string.
      for (std::string_view t : packed.translations) EXPECT_EQ(t.data()[t.size()], '\0');
    }
    const std::string code(c->code);
    ASSERT_NE(pack_picture(code, "prompt"), nullptr) << code;
    EXPECT_EQ(*pack_picture(code, "prompt"), art::prompt_in(code)) << code;
    ASSERT_NE(pack_picture(code, "longquo_title"), nullptr) << code;
    EXPECT_EQ(*pack_picture(code, "longquo_title"), art::longquo_title_words_in(code)) << code;
    EXPECT_EQ(pack_picture(code, "no such picture"), nullptr);
  }
}

TEST(CatalogsPack, RefusesBytesThatAreNoWholePackOfALanguageHere) {
  forget_language_packs();
  const std::string code(languages().back()->code);
  const std::string whole = pack_file(code);
  ASSERT_GT(whole.size(), 100u);
  std::string renamed = whole;
  renamed.replace(12, code.size(), std::string(code.size(), 'x'));  // the code after its length
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"another kind of file", "GIF89a" + whole.substr(6)},
      {"cut in its header", whole.substr(0, 10)},
      {"cut in a message", whole.substr(0, 200)},
      {"cut one byte short", whole.substr(0, whole.size() - 1)},
      {"a byte past its end", whole + "x"},
      {"a language not here", renamed},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(install_language_pack(c.bytes, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
  EXPECT_EQ(pack_entries(code), nullptr) << "nothing of a refused pack is kept";
}

int loads = 0;
bool load_fails = false;
bool load_german(const Catalog& language) {
  ++loads;
  std::string error;
  return !load_fails && language.code == "de" && install_language_pack(pack_file("de"), &error);
}

TEST(CatalogsPack, ALanguageInAPackIsFetchedWhenChosenOnceOrEnglishStays) {
  set_language(*find_language("en"));
  forget_language_packs();
  const Catalog* german = find_language("de");
  ASSERT_NE(german, nullptr);
  ASSERT_FALSE(german->entries.empty());
  // German as the page's build has it: its code, name and plural rule, its texts elsewhere.
  const Catalog in_pack{.code = german->code,
                        .name = german->name,
                        .plural_count = german->plural_count,
                        .plural_form = german->plural_form,
                        .entries = {},
                        .in_pack = true};
  const CatalogEntry& sample = german->entries.back();
  const std::string context(sample.context), msgid(sample.msgid);
  set_language_pack_loader(load_german);

  load_fails = true;
  EXPECT_FALSE(set_language(in_pack));
  EXPECT_EQ(current_language(), "en");
  EXPECT_STREQ(trc(context.c_str(), msgid.c_str()), msgid.c_str());

  load_fails = false;
  EXPECT_TRUE(set_language(in_pack));
  EXPECT_EQ(current_language(), "de");
  EXPECT_EQ(std::string_view(trc(context.c_str(), msgid.c_str())), sample.translations[0]);
  EXPECT_TRUE(set_language(*find_language("en")));
  EXPECT_TRUE(set_language(in_pack));
  EXPECT_EQ(loads, 2) << "a pack once had is not fetched again";
  set_language_pack_loader(nullptr);
  set_language(*find_language("en"));
}

}  // namespace
}  // namespace slate
