#include "common/record_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace slate {

RecordFile::RecordFile(const std::string& path, int record_length)
    : record_length_(record_length > 0 ? record_length : 1), path_(path) {
  fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    error_ = "cannot open " + path + ": " + std::strerror(errno);
    return;
  }
  while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
  }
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
