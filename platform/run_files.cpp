// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/run_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "platform/png.h"

namespace slate {

namespace {

bool failed(int err, std::string* reason) {
  *reason = std::generic_category().message(err);
  return false;
}

}  // namespace

bool read_whole_file(const std::string& path, std::string* out, std::string* reason) {
  const bool standard_input = path == "-";
  std::FILE* file = standard_input ? stdin : std::fopen(path.c_str(), "rb");
  if (!file) return failed(errno, reason);
  struct stat st;
  // The size only saves regrowing the string; the loop below reads to the end whatever it says, so
  // pipes and growing files work too.
  if (fstat(fileno(file), &st) == 0 && S_ISREG(st.st_mode)) out->reserve(static_cast<std::size_t>(st.st_size));
  char block[65536];
  std::size_t n;
  while ((n = std::fread(block, 1, sizeof block, file)) > 0) out->append(block, n);
  // Taken before fclose, which may change errno. EIO stands in for an errno of 0, as 0 here means
  // success.
  const int err = std::ferror(file) ? (errno ? errno : EIO) : 0;
  if (!standard_input) std::fclose(file);
  return err ? failed(err, reason) : true;
}

bool output_path_usable(const std::string& path, bool regular_only, std::string* reason) {
  if (path.empty()) return failed(ENOENT, reason);
  struct stat st;
  // lstat looks at a link itself, stat at what it points to.
  if ((regular_only ? lstat(path.c_str(), &st) : stat(path.c_str(), &st)) == 0) {
    if (S_ISDIR(st.st_mode)) return failed(EISDIR, reason);
    if (regular_only && !S_ISREG(st.st_mode)) {
      *reason = "not a regular file";
      return false;
    }
    // Written in place: the file itself must take writing. Renamed into place: the
    // temporary file is made in the folder, below.
    if (!regular_only) return access(path.c_str(), W_OK) == 0 || failed(errno, reason);
  } else if (errno != ENOENT) {
    return failed(errno, reason);
  }
  // A bare name such as "out.txt" has no parent part, so the working directory is checked.
  std::string folder = std::filesystem::path(path).parent_path().string();
  if (folder.empty()) folder = ".";
  if (stat(folder.c_str(), &st) != 0) return failed(errno, reason);
  if (!S_ISDIR(st.st_mode)) return failed(ENOTDIR, reason);
  return access(folder.c_str(), W_OK | X_OK) == 0 || failed(errno, reason);
}

bool write_whole_file(const std::string& path, std::string_view bytes, std::string* reason) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return failed(errno, reason);
  while (!bytes.empty()) {
    // A write may take only part of the bytes: the loop drops what was taken and goes on with the
    // rest. A result of 0 counts as an error, so the loop cannot spin.
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int err = n < 0 ? errno : EIO;
      close(fd);
      return failed(err, reason);
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return close(fd) == 0 || failed(errno, reason);
}

bool write_output(const char* what, const std::string& path, std::string_view bytes) {
  std::string reason;
  if (write_whole_file(path, bytes, &reason)) return true;
  std::cerr << "slate: cannot write " << what << " " << path << ": " << reason << "\n";
  return false;
}

bool write_screenshot(const std::string& path, const Frame& frame) {
  const std::string png = png_image(frame);
  // An empty image stops here, before opening the path would cut an existing file to nothing.
  if (!png.empty()) return write_output("screenshot", path, png);
  std::cerr << "slate: cannot write screenshot " << path << ": no picture made\n";
  return false;
}

}  // namespace slate
