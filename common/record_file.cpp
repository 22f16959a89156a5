// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/record_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

namespace slate {

namespace {
void lock(int fd, int how) {
  while (::flock(fd, how) != 0 && errno == EINTR) {
  }
}

// Reads up to n bytes at offset, going on after short reads; returns how many.
std::size_t read_at(int fd, char* out, std::size_t n, off_t offset) {
  std::size_t done = 0;
  while (done < n) {
    ssize_t got = ::pread(fd, out + done, n - done, offset + static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

// Writes all n bytes at offset; false (errno set) when the file takes fewer.
bool write_all(int fd, const char* bytes, std::size_t n, off_t offset) {
  std::size_t done = 0;
  while (done < n) {
    ssize_t put = ::pwrite(fd, bytes + done, n - done, offset + static_cast<off_t>(done));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      if (put == 0) errno = ENOSPC;
      return false;
    }
    done += static_cast<std::size_t>(put);
  }
  return true;
}
}  // namespace

RecordFile::RecordFile(const std::string& path, int record_length, Access access)
    : record_length_(record_length > 0 ? record_length : 1), path_(path) {
  const bool writing = access == Access::read_write;
  fd_ = ::open(path.c_str(), (writing ? O_RDWR | O_CREAT : O_RDONLY) | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    error_ = "cannot open " + path + ": " + std::strerror(errno);
    return;
  }
  lock(fd_, writing ? LOCK_EX : LOCK_SH);
}

RecordFile::~RecordFile() { close(); }

std::string RecordFile::padded(const std::string& bytes) const {
  std::string rec = bytes.substr(0, static_cast<std::size_t>(record_length_));
  rec.resize(static_cast<std::size_t>(record_length_), ' ');
  return rec;
}

std::string RecordFile::read(int n) {
  std::string rec;
  at_end_ = n < 1 || read_block(n, 1, rec) == 0;
  return rec;
}

std::size_t RecordFile::read_block(long first, std::size_t count, std::string& out) {
  out.clear();
  if (fd_ < 0 || first < 1 || count == 0) return 0;
  const auto length = static_cast<std::size_t>(record_length_);
  // No more than the file holds: a small file is read in one call, into a buffer its size.
  const long start = (first - 1) * record_length_, end = this->length();
  if (start >= end) return 0;
  count = std::min(count, static_cast<std::size_t>(end - start + record_length_ - 1) / length);
  out.resize(count * length);
  std::size_t got = read_at(fd_, out.data(), out.size(), static_cast<off_t>(first - 1) * record_length_);
  std::size_t records = (got + length - 1) / length;
  out.resize(records * length, ' ');  // a short last record reads as blanks after its end
  std::fill(out.begin() + static_cast<std::ptrdiff_t>(got), out.end(), ' ');
  return records;
}

bool RecordFile::write_at(off_t offset, const std::string& bytes) {
  Undo undo{static_cast<off_t>(length()), offset, ""};
  if (offset < undo.length) {
    undo.old_bytes.resize(std::min(bytes.size(), static_cast<std::size_t>(undo.length - offset)));
    undo.old_bytes.resize(read_at(fd_, undo.old_bytes.data(), undo.old_bytes.size(), offset));
  }
  if (!write_all(fd_, bytes.data(), bytes.size(), offset)) {
    error_ = "cannot write " + path_ + ": " + std::strerror(errno);
    restore(undo);  // a torn record would shift or spoil every record after it
    return false;
  }
  undo_.push_back(std::move(undo));
  return true;
}

void RecordFile::restore(const Undo& undo) {
  if (!undo.old_bytes.empty()) write_all(fd_, undo.old_bytes.data(), undo.old_bytes.size(), undo.offset);
  if (length() > undo.length && ::ftruncate(fd_, undo.length) != 0) {
    // Nothing more can be done here; the error already said is the one that matters.
  }
}

bool RecordFile::write(int n, const std::string& bytes) {
  if (fd_ < 0) return false;
  if (n < 1) {
    error_ = "cannot write " + path_ + ": no record " + std::to_string(n);
    return false;
  }
  return write_at(static_cast<off_t>(n - 1) * record_length_, padded(bytes));
}

bool RecordFile::truncate(int records) {
  if (fd_ < 0) return false;
  const off_t end = static_cast<off_t>(records < 0 ? 0 : records) * record_length_;
  Undo undo{static_cast<off_t>(length()), end, ""};
  if (end >= undo.length) return true;
  undo.old_bytes.resize(static_cast<std::size_t>(undo.length - end));
  undo.old_bytes.resize(read_at(fd_, undo.old_bytes.data(), undo.old_bytes.size(), end));
  if (::ftruncate(fd_, end) != 0) {
    error_ = "cannot write " + path_ + ": " + std::strerror(errno);
    return false;
  }
  undo_.push_back(std::move(undo));
  return true;
}

int RecordFile::append(const std::string& bytes, const std::string& empty_record) {
  if (fd_ < 0) return 0;
  const long end = length();
  const long records = (end + record_length_ - 1) / record_length_;
  if (records >= INT_MAX) {
    error_ = "cannot write " + path_ + ": the file holds too many records";
    return 0;
  }
  const long start = records * record_length_;
  std::string gap;
  for (long at = end; at < start; ++at) {
    const auto place = static_cast<std::size_t>(at % record_length_);
    gap += place < empty_record.size() ? empty_record[place] : ' ';
  }
  if (!write_at(static_cast<off_t>(end), gap + padded(bytes))) return 0;
  return static_cast<int>(records) + 1;
}

bool RecordFile::flush() {
  if (fd_ < 0 || undo_.empty()) return fd_ >= 0;
  bool ok = ::fsync(fd_) == 0;
  if (!ok) {
    error_ = "cannot write " + path_ + ": " + std::strerror(errno);
    for (auto it = undo_.rbegin(); it != undo_.rend(); ++it) restore(*it);
    ::fsync(fd_);  // best effort: the disk has already refused once
  }
  undo_.clear();
  return ok;
}

long RecordFile::length() const {
  struct stat st {};
  if (fd_ < 0 || ::fstat(fd_, &st) != 0) return 0;
  return static_cast<long>(st.st_size);
}

void RecordFile::close() {
  if (fd_ < 0) return;
  flush();
  ::close(fd_);  // closing drops the lock
  fd_ = -1;
}

}  // namespace slate
