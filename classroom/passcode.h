// The teacher's passcode, kept in FOLDER/passcode (mode 0600) only as a slow salted hash
// (libsodium's crypto_pwhash_str), never as the passcode itself.
#pragma once
#include <filesystem>
#include <string_view>

namespace slate::classroom {

// True when FOLDER holds a kept passcode hash.
bool passcode_is_set(const std::filesystem::path& folder);
// Keeps only a slow salted hash of the passcode; throws std::runtime_error on failure.
void set_passcode(const std::filesystem::path& folder, std::string_view passcode);
// True when the passcode matches the kept hash (false when none is set).
bool check_passcode(const std::filesystem::path& folder, std::string_view passcode);

}  // namespace slate::classroom
