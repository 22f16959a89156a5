// SPDX-License-Identifier: GPL-3.0-or-later
// The files the class server hands out, held in memory with their compressed form, so a
// request can only ever name one of them: nothing outside them is reachable.
#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace slate::classroom {

struct StaticFile {
  std::string content_type;
  std::string bytes;    // the file as it is
  std::string gzipped;  // its gzip form; "" when that would not be smaller
  std::string etag;     // a quoted hash of the bytes
};

class StaticFiles {
 public:
  // Adds (or replaces) the file served at URL_PATH ("/index.html"); its content type
  // comes from the extension.
  void add(const std::string& url_path, std::string bytes);
  // The file for a request path ("/" is "/index.html"); nullptr for every other path.
  const StaticFile* find(std::string_view request_path) const;
  bool empty() const { return files_.empty(); }

 private:
  std::map<std::string, StaticFile, std::less<>> files_;
};

// Every regular file under DIR by its path below DIR ("index.html", "sub/a.js"); symbolic
// links are left out. Throws std::runtime_error when DIR cannot be read.
std::map<std::string, std::string> read_folder_files(const std::filesystem::path& dir);

// The content type a file name's extension stands for ("application/octet-stream" when
// unknown).
std::string content_type_for(std::string_view file_name);

// BYTES compressed as gzip at LEVEL (1 fastest to 9 smallest).
std::string gzip(std::string_view bytes, int level = 9);

// A file named NAME (its extension gives the content type) with its gzip form at LEVEL.
StaticFile make_static_file(std::string_view name, std::string bytes, int gzip_level = 9);

}  // namespace slate::classroom
