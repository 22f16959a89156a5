// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's passcode, kept in FOLDER/passcode (mode 0600) only as a slow salted hash
// (libsodium's crypto_pwhash_str), never as the passcode itself.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace slate::classroom {

// True when FOLDER holds a kept passcode hash.
bool passcode_is_set(const std::filesystem::path& folder);
// The fewest characters a passcode has.
constexpr std::size_t min_passcode_characters = 8;
// Why PASSCODE cannot be the teacher's ("the passcode is ..."), "" when it can: it has at
// least min_passcode_characters characters (UTF-8), and not only blanks.
std::string passcode_fault(std::string_view passcode);
// Keeps only a slow salted hash of the passcode; throws std::runtime_error on failure, or
// with passcode_fault for a passcode that cannot be the teacher's.
void set_passcode(const std::filesystem::path& folder, std::string_view passcode);
// True when the passcode matches the kept hash (false when none is set).
bool check_passcode(const std::filesystem::path& folder, std::string_view passcode);

}  // namespace slate::classroom
