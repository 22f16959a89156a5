// SPDX-License-Identifier: GPL-3.0-or-later
// A file of fixed-length records, numbered from 1. A missing file is created when it is
// opened for writing. Each record is written whole in one write at its offset; a write
// that fails leaves the file as it was. While open the file holds an advisory lock
// (exclusive for writing, shared for reading), so two programs that record at the same
// moment take turns.
#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

namespace slate {

class RecordFile {
 public:
  enum class Access { read_write, read_only };
  // Opens (creating a missing file unless read_only) and locks; error() tells why when
  // it could not.
  RecordFile(const std::string& path, int record_length, Access access = Access::read_write);
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  bool ok() const { return fd_ >= 0; }
  // Why the open, or the latest write or flush that failed, failed; "" while none has.
  const std::string& error() const { return error_; }
  // Record n (from 1), padded with blanks to the record length when the file ends inside
  // it; "" and at_end() when it starts beyond the end.
  std::string read(int n);
  // Up to `count` records from record `first` on, end to end in `out`, the last one
  // padded with blanks when the file ends inside it; returns how many (0 at the end).
  std::size_t read_block(long first, std::size_t count, std::string& out);
  // Writes record n (from 1), cut or blank-padded to the record length. On failure the
  // file is left as it was before this write.
  bool write(int n, const std::string& bytes);
  // Adds a record after every byte the file holds: at the first record boundary at or
  // after its end, in one write. The gap of a partial last record is filled with the
  // bytes `empty_record` has at those places (blanks beyond it), so that record reads as
  // one whole. Returns its number; 0 on failure, the file then left as it was.
  int append(const std::string& bytes, const std::string& empty_record = "");
  // Cuts the file to its first RECORDS records (a file no longer is left as it is). On
  // failure the file is left as it was; a flush that fails puts the bytes cut off back.
  bool truncate(int records);
  // Puts what was written on the disk now. When that fails, every write since the last
  // flush is undone as far as the disk allows, and false.
  bool flush();
  long length() const;
  bool at_end() const { return at_end_; }
  // Flushes (as flush) and closes, which drops the lock.
  void close();

 private:
  // What a write replaced: the length before it and the bytes it overwrote.
  struct Undo {
    off_t length;
    off_t offset;
    std::string old_bytes;
  };
  bool write_at(off_t offset, const std::string& bytes);
  void restore(const Undo& undo);
  std::string padded(const std::string& bytes) const;

  int fd_ = -1;
  int record_length_;
  bool at_end_ = false;
  std::vector<Undo> undo_;  // the writes since the last flush, oldest first
  std::string path_;
  std::string error_;
};

}  // namespace slate
