#include "common/record_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>

namespace slate {

namespace {
// Paths whose lock a RecordFileLock of this process holds.
std::set<std::string>& held_locks() {
  static std::set<std::string> held;
  return held;
}

void lock(int fd) {
  while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
  }
}
}  // namespace

RecordFileLock::RecordFileLock(const std::string& path) : path_(path) {
  if (held_locks().count(path)) return;
  fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) return;  // the record file's own open reports the failure
  lock(fd_);
  held_locks().insert(path);
}

RecordFileLock::~RecordFileLock() {
  if (fd_ < 0) return;
  held_locks().erase(path_);
  ::close(fd_);
}

RecordFile::RecordFile(const std::string& path, int record_length)
    : record_length_(record_length > 0 ? record_length : 1), path_(path) {
  fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    error_ = "cannot open " + path + ": " + std::strerror(errno);
    return;
  }
  if (!held_locks().count(path)) lock(fd_);
}

RecordFile::~RecordFile() { close(); }

std::string RecordFile::read(int n) {
  at_end_ = false;
  if (fd_ < 0 || n < 1) {
    at_end_ = true;
    return "";
  }
  std::string rec(static_cast<std::size_t>(record_length_), ' ');
  off_t offset = static_cast<off_t>(n - 1) * record_length_;
  ssize_t got = ::pread(fd_, rec.data(), rec.size(), offset);
  if (got <= 0) {
    at_end_ = true;
    return "";
  }
  return rec;  // a short last record reads as blanks after its end
}

bool RecordFile::write(int n, const std::string& bytes) {
  if (fd_ < 0 || n < 1) return false;
  std::string rec = bytes.substr(0, static_cast<std::size_t>(record_length_));
  rec.resize(static_cast<std::size_t>(record_length_), ' ');
  off_t offset = static_cast<off_t>(n - 1) * record_length_;
  std::size_t done = 0;
  while (done < rec.size()) {
    ssize_t put = ::pwrite(fd_, rec.data() + done, rec.size() - done, offset + static_cast<off_t>(done));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      error_ = "cannot write " + path_ + ": " + std::strerror(errno);
      return false;
    }
    done += static_cast<std::size_t>(put);
  }
  dirty_ = true;
  return true;
}

long RecordFile::length() const {
  struct stat st {};
  if (fd_ < 0 || ::fstat(fd_, &st) != 0) return 0;
  return static_cast<long>(st.st_size);
}

void RecordFile::close() {
  if (fd_ < 0) return;
  if (dirty_ && ::fsync(fd_) != 0 && error_.empty())
    error_ = "cannot write " + path_ + ": " + std::strerror(errno);
  ::close(fd_);  // closing drops the lock
  fd_ = -1;
}

}  // namespace slate
