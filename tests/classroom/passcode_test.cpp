// The teacher's passcode: only a slow salted hash is kept, in a file no one else can read.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "classroom/passcode.h"
#include "tests/support/session.h"

namespace slate::testing {
namespace {

using namespace slate::classroom;

mode_t mode_of(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

TEST(ClassroomPasscode, IsCheckedAgainstTheKeptHashOnly) {
  TempFolder folder;
  EXPECT_FALSE(passcode_is_set(folder.path()));
  EXPECT_FALSE(check_passcode(folder.path(), "anything"));
  EXPECT_FALSE(check_passcode(folder.path(), ""));

  mode_t old = ::umask(0);  // the file is private whatever the umask
  set_passcode(folder.path(), "apple tree 7");
  ::umask(old);
  EXPECT_TRUE(passcode_is_set(folder.path()));
  EXPECT_EQ(mode_of(folder.path() + "/passcode"), 0600u);
  const std::string kept = folder.read("passcode");
  EXPECT_EQ(kept.find("apple"), std::string::npos);
  EXPECT_EQ(kept.rfind("$argon2id$", 0), 0u) << kept;  // salted and slow

  EXPECT_TRUE(check_passcode(folder.path(), "apple tree 7"));
  for (const char* wrong : {"apple tree", "apple tree 7 ", "Apple tree 7", ""})
    EXPECT_FALSE(check_passcode(folder.path(), wrong)) << wrong;

  // The same passcode set again hashes differently (a new salt); a new one replaces it.
  set_passcode(folder.path(), "apple tree 7");
  EXPECT_NE(folder.read("passcode"), kept);
  set_passcode(folder.path(), "pear");
  EXPECT_FALSE(check_passcode(folder.path(), "apple tree 7"));
  EXPECT_TRUE(check_passcode(folder.path(), "pear"));
}

TEST(ClassroomPasscode, EmptyIsRefusedAndKeepsTheOldOne) {
  TempFolder folder;
  EXPECT_THROW(set_passcode(folder.path(), ""), std::runtime_error);
  EXPECT_FALSE(passcode_is_set(folder.path()));
  set_passcode(folder.path(), "pear");
  EXPECT_THROW(set_passcode(folder.path(), ""), std::runtime_error);
  EXPECT_TRUE(check_passcode(folder.path(), "pear"));
}

TEST(ClassroomPasscode, DamagedFileIsNoPasscode) {
  TempFolder folder;
  for (const std::string& bytes : {std::string(""), std::string("pear\n"), std::string(500, '$')}) {
    folder.write("passcode", bytes);
    EXPECT_FALSE(passcode_is_set(folder.path())) << bytes;
    EXPECT_FALSE(check_passcode(folder.path(), "pear")) << bytes;
  }
}

}  // namespace
}  // namespace slate::testing
