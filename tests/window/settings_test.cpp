// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace slate {
namespace {

namespace fs = std::filesystem;

class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep tests running at the same time apart. The folder is only
    // cleared, not created, so the first save has to make it.
    folder_ = fs::temp_directory_path() / ("slate-settings-test-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string path() const { return (folder_ / "slate" / "settings").string(); }
  void write(const std::string& text) const {
    fs::create_directories(folder_ / "slate");
    // The temporary stream closes at the end of this statement, so the text is on disk before a
    // test loads it.
    std::ofstream(path(), std::ios::binary) << text;
  }
  std::string read() const {
    std::ifstream in(path(), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path folder_;
};

TEST_F(SettingsFile, WrittenSettingsReadBackAndReplaceTheOldFile) {
  const WindowSettings changed{true, "contrast", true, "es", "colon", true};
  ASSERT_TRUE(save_settings(path(), changed)) << "the folder is made as needed";
  EXPECT_EQ(load_settings(path()), changed);
  EXPECT_EQ(parse_settings(format_settings(changed)), changed);

  const WindowSettings back{false, "warm", false, "", ""};
  ASSERT_TRUE(save_settings(path(), back));
  EXPECT_EQ(load_settings(path()), back);
  EXPECT_EQ(read(), format_settings(back));
  EXPECT_EQ(read().find("speak"), std::string::npos) << "a file without reading aloud is as it was";
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_ / "slate"), fs::directory_iterator{}), 1)
      << "nothing left beside the file";
}

TEST_F(SettingsFile, MissingUnreadableOrBrokenFilesGiveTheDefaults) {
  EXPECT_EQ(load_settings(path()), WindowSettings{}) << "no file";
  EXPECT_EQ(load_settings(""), WindowSettings{}) << "no configuration folder";
  fs::create_directories(path());  // a folder where the file should be
  EXPECT_EQ(load_settings(path()), WindowSettings{});
  EXPECT_FALSE(save_settings(path(), {true, "warm", true, "", ""}));
  fs::remove_all(folder_);

  write("fullscreen=1\nmute=1\npalette=warm\n" + std::string(70000, '#'));  // not ours: too big
  EXPECT_EQ(load_settings(path()), WindowSettings{});
  write(std::string("fullscreen=1\0mute=1\n", 20));
  EXPECT_EQ(load_settings(path()), WindowSettings{});
  write("fullscreen=1\nmute=maybe\n");
  EXPECT_EQ(load_settings(path()), WindowSettings{}) << "one bad line spoils the file";
}

TEST(Settings, LinesAreKeyEqualsValue) {
  struct Case {
    const char* text;
    std::optional<WindowSettings> settings;
  };
  const WindowSettings defaults;
  const Case cases[] = {
      {"", defaults},
      {"fullscreen=1\npalette=warm\nmute=0\n", WindowSettings{true, "warm", false, "", ""}},
      {"# a comment\n\n  mute = yes \r\nfullscreen=off", WindowSettings{false, "classic", true, "", ""}},
      {"mute=true\nmute=false\n", defaults},                                  // the last one counts
      {"zoom=3\nmute=on\n", WindowSettings{false, "classic", true, "", ""}},  // a later version's key
      {"notation=staart\n", WindowSettings{false, "classic", false, "", "staart"}},
      {"notation=Colon\n", std::nullopt},
      {"notation=abacus\n", std::nullopt},
      {"mute\n", std::nullopt},
      {"=1\n", std::nullopt},
      {"mute=2\n", std::nullopt},
      {"fullscreen=\n", std::nullopt},
      {"palette=Classic\n", std::nullopt},
      {"palette=sepia\n", std::nullopt},
      // The language last chosen on the menu: a code, shipped or not (the launcher decides).
      {"language=pt_BR\nmute=1\n", WindowSettings{false, "classic", true, "pt_BR", ""}},
      {"language=../es\n", std::nullopt},
      // Reading aloud, written only when on: an older file reads as off.
      {"speak=1\n", WindowSettings{false, "classic", false, "", "", true}},
      {"speak=loud\n", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_settings(c.text), c.settings) << c.text;
}

TEST(Settings, FileIsInTheUsersConfigurationFolder) {
  const char* old_config = std::getenv("XDG_CONFIG_HOME");
  const char* old_home = std::getenv("HOME");
  // Copied because setenv may invalidate what getenv returned; afterwards the old pointers serve
  // only to tell whether a variable was set.
  const std::string saved_config = old_config ? old_config : "", saved_home = old_home ? old_home : "";

  setenv("HOME", "/home/anna", 1);
  setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
  EXPECT_EQ(settings_path(), "/tmp/cfg/slate/settings");
  setenv("XDG_CONFIG_HOME", "relative/cfg", 1);  // not absolute: not used
  EXPECT_EQ(settings_path(), "/home/anna/.config/slate/settings");
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(settings_path(), "/home/anna/.config/slate/settings");
  unsetenv("HOME");
  EXPECT_EQ(settings_path(), "");

  // A variable that was not set before needs nothing here, as both are unset by now.
  if (old_config) setenv("XDG_CONFIG_HOME", saved_config.c_str(), 1);
  if (old_home) setenv("HOME", saved_home.c_str(), 1);
}

}  // namespace
}  // namespace slate
