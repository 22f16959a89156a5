// SPDX-License-Identifier: GPL-3.0-or-later
#include "classroom/passcode.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>

namespace slate::classroom {

namespace {

std::filesystem::path hash_path(const std::filesystem::path& folder) { return folder / "passcode"; }

void start_sodium() {
  if (sodium_init() < 0) throw std::runtime_error("cannot start libsodium");
}

// The kept hash, or "" when there is none to be read (a file that holds no hash of
// crypto_pwhash_str is none).
std::string kept_hash(const std::filesystem::path& folder) {
  std::ifstream in(hash_path(folder), std::ios::binary);
  std::string line;
  if (!in || !std::getline(in, line)) return "";
  return line.size() < crypto_pwhash_STRBYTES && line.rfind("$argon2", 0) == 0 ? line : "";
}

// Writes BYTES to PATH as a new file of mode 0600, on the disk before it replaces PATH, so
// the hash is never readable by others nor left half written.
void write_private_file(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::path temporary = path;
  temporary += ".new";
  ::unlink(temporary.c_str());  // left by a run that was killed
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) throw std::runtime_error("cannot write " + temporary.string() + ": " + std::strerror(errno));
  std::string error;
  if (::fchmod(fd, 0600) != 0) error = std::strerror(errno);
  for (std::size_t done = 0; error.empty() && done < bytes.size();) {
    ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0)
      error = put < 0 ? std::strerror(errno) : "nothing written";
    else
      done += static_cast<std::size_t>(put);
  }
  if (error.empty() && ::fsync(fd) != 0) error = std::strerror(errno);
  ::close(fd);
  if (error.empty() && ::rename(temporary.c_str(), path.c_str()) != 0) error = std::strerror(errno);
  if (!error.empty()) {
    ::unlink(temporary.c_str());
    throw std::runtime_error("cannot write " + path.string() + ": " + error);
  }
}

}  // namespace

bool passcode_is_set(const std::filesystem::path& folder) { return !kept_hash(folder).empty(); }

std::string passcode_fault(std::string_view passcode) {
  if (passcode.empty()) return "the passcode is empty";
  if (passcode.find_first_not_of(" \t") == std::string_view::npos) return "the passcode is only blanks";
  // Characters, not bytes: a byte that continues a UTF-8 character does not count.
  std::size_t characters = 0;
  for (char c : passcode) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  if (characters < min_passcode_characters)
    return "the passcode is too short: it needs at least " + std::to_string(min_passcode_characters) + " characters";
  return "";
}

void set_passcode(const std::filesystem::path& folder, std::string_view passcode) {
  if (std::string fault = passcode_fault(passcode); !fault.empty()) throw std::runtime_error(fault);
  start_sodium();
  char hash[crypto_pwhash_STRBYTES];
  // The interactive limits: slow enough to make guessing dear, quick enough for a login.
  if (crypto_pwhash_str(hash, passcode.data(), passcode.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    throw std::runtime_error("not enough memory to hash the passcode");
  write_private_file(hash_path(folder), std::string(hash) + "\n");
}

bool check_passcode(const std::filesystem::path& folder, std::string_view passcode) {
  std::string hash = kept_hash(folder);
  if (hash.empty()) return false;
  start_sodium();
  return crypto_pwhash_str_verify(hash.c_str(), passcode.data(), passcode.size()) == 0;
}

}  // namespace slate::classroom
