// SPDX-License-Identifier: GPL-3.0-or-later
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
  set_passcode(folder.path(), "pear tree");
  EXPECT_FALSE(check_passcode(folder.path(), "apple tree 7"));
  EXPECT_TRUE(check_passcode(folder.path(), "pear tree"));
}

TEST(ClassroomPasscode, BlanksAndShortOnesAreRefusedAndKeepTheOldOne) {
  struct Case {
    const char* passcode;
    const char* fault;  // "" for a passcode that can be the teacher's
  };
  const Case cases[] = {
      {"", "empty"},
      {"x", "too short"},
      {"1234567", "too short"},
      {"        ", "only blanks"},
      {" \t \t \t \t ", "only blanks"},
      {"\xc3\xa4\xc3\xb6\xc3\xbc\xc3\x9f", "too short"},  // four letters in eight bytes
      {"12345678", ""},
      {"  pear  ", ""},
      {"\xc3\xa4\xc3\xb6\xc3\xbc\xc3\x9f\xc3\xa4\xc3\xb6\xc3\xbc\xc3\x9f", ""},
  };
  TempFolder folder;
  set_passcode(folder.path(), "pear tree");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.passcode);
    const std::string fault = passcode_fault(c.passcode);
    if (!*c.fault) {
      EXPECT_EQ(fault, "");
      continue;
    }
    EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
    EXPECT_THROW(set_passcode(folder.path(), c.passcode), std::runtime_error);
    EXPECT_TRUE(check_passcode(folder.path(), "pear tree"));
  }
  EXPECT_NE(passcode_fault("x").find("at least 8 characters"), std::string::npos);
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
