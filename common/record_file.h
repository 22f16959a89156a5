// A file of fixed-length records, numbered from 1. A missing file is created when it is
// opened. Each record is written whole in one write at its offset and flushed to the disk
// before the file is closed; while open the file holds an advisory lock, so two programs
// that record at the same moment take turns.
#pragma once
#include <string>

namespace slate {

// Holds the advisory lock on a record file across several opens and closes, so that a
// look-up and the write that follows it are one step for every other program. While it
// lives, RecordFiles of the same path in this process do not lock again.
class RecordFileLock {
 public:
  explicit RecordFileLock(const std::string& path);
  ~RecordFileLock();
  RecordFileLock(const RecordFileLock&) = delete;
  RecordFileLock& operator=(const RecordFileLock&) = delete;

 private:
  int fd_ = -1;
  std::string path_;
};

class RecordFile {
 public:
  // Opens (creating if missing) and locks; error() tells why when it could not.
  RecordFile(const std::string& path, int record_length);
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  bool ok() const { return fd_ >= 0; }
  const std::string& error() const { return error_; }
  // Record n (from 1), padded with blanks to the record length when the file ends inside
  // it; "" and at_end() when it starts beyond the end.
  std::string read(int n);
  // Writes record n (from 1), cut or blank-padded to the record length.
  bool write(int n, const std::string& bytes);
  long length() const;
  bool at_end() const { return at_end_; }
  void close();

 private:
  int fd_ = -1;
  int record_length_;
  bool at_end_ = false;
  bool dirty_ = false;
  std::string path_;
  std::string error_;
};

}  // namespace slate
