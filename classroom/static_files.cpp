// SPDX-License-Identifier: GPL-3.0-or-later
#include "classroom/static_files.h"

#include <sodium.h>
#include <zlib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace slate::classroom {

namespace {

// The 16-byte hash becomes 32 hex digits, and sodium_bin2hex also writes a closing NUL, hence the
// extra byte in the buffer.
std::string etag_of(std::string_view bytes) {
  unsigned char hash[16];
  crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), nullptr, 0);
  char hex[2 * sizeof hash + 1];
  sodium_bin2hex(hex, sizeof hex, hash, sizeof hash);
  return std::string("W/\"") + hex + "\"";  // weak: the same for the gzip form
}

}  // namespace

std::string content_type_for(std::string_view file_name) {
  static const std::map<std::string, std::string, std::less<>> types = {{".html", "text/html; charset=utf-8"},
                                                                        {".css", "text/css; charset=utf-8"},
                                                                        {".js", "text/javascript; charset=utf-8"},
                                                                        {".json", "application/json"},
                                                                        {".webmanifest", "application/manifest+json"},
                                                                        {".wasm", "application/wasm"},
                                                                        {".png", "image/png"},
                                                                        {".svg", "image/svg+xml"},
                                                                        {".ico", "image/x-icon"},
                                                                        {".woff", "font/woff"},
                                                                        {".txt", "text/plain; charset=utf-8"}};
  auto dot = file_name.rfind('.');
  auto slash = file_name.rfind('/');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
    return "application/octet-stream";
  auto it = types.find(file_name.substr(dot));
  return it == types.end() ? "application/octet-stream" : it->second;
}

std::string gzip(std::string_view bytes, int level) {
  z_stream z{};
  // 15 window bits plus 16: a gzip header and trailer around the deflate stream.
  if (deflateInit2(&z, level, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("cannot start zlib");
  // deflateBound gives the worst-case size for these settings, so a single deflate call with
  // Z_FINISH has room to end the stream.
  std::string out(deflateBound(&z, static_cast<uLong>(bytes.size())), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z.avail_in = static_cast<uInt>(bytes.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  int status = deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  if (status != Z_STREAM_END) throw std::runtime_error("cannot compress with zlib");
  return out;
}

StaticFile make_static_file(std::string_view name, std::string bytes, int gzip_level) {
  StaticFile f;
  f.content_type = content_type_for(name);
  // The hash and the gzip form both read bytes, so they must come before the move into f.bytes.
  f.etag = etag_of(bytes);
  std::string packed = gzip(bytes, gzip_level);
  if (packed.size() < bytes.size()) f.gzipped = std::move(packed);
  f.bytes = std::move(bytes);
  return f;
}

void StaticFiles::add(const std::string& url_path, std::string bytes) {
  files_[url_path] = make_static_file(url_path, std::move(bytes));
}

const StaticFile* StaticFiles::find(std::string_view request_path) const {
  // The map's transparent std::less<> lets a string_view be looked up without building a
  // std::string.
  auto it = files_.find(request_path == "/" ? std::string_view("/index.html") : request_path);
  return it == files_.end() ? nullptr : &it->second;
}

std::map<std::string, std::string> read_folder_files(const std::filesystem::path& dir) {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> files;
  std::error_code ec;
  fs::recursive_directory_iterator it(dir, ec), end;
  if (ec) throw std::runtime_error("cannot read the folder " + dir.string() + ": " + ec.message());
  for (; it != end; it.increment(ec)) {
    if (ec) throw std::runtime_error("cannot read the folder " + dir.string() + ": " + ec.message());
    // is_regular_file() follows links, so the link test has to be made as well to leave out a link
    // to a regular file.
    if (it->is_symlink() || !it->is_regular_file()) continue;
    std::ifstream in(it->path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // An empty file sets the fail bit on the output stream, not on in, so it is kept as "" and
    // only a failed open or read throws.
    if (!in) throw std::runtime_error("cannot read " + it->path().string());
    files[it->path().lexically_relative(dir).generic_string()] = bytes.str();
  }
  return files;
}

}  // namespace slate::classroom
