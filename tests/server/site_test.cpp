// SPDX-License-Identifier: GPL-3.0-or-later
// The page as the class server hands it out: every file of it compressed, with cache
// headers, marked as the class server's; nothing outside it, however the path is written.
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <tuple>

#include "tests/server/server_process.h"

namespace slate::testing {
namespace {

std::string gunzip(const std::string& packed) {
  z_stream z{};
  // 15 is the largest window, and adding 16 makes zlib accept a gzip wrapper and nothing else.
  inflateInit2(&z, 15 + 16);
  std::string out;
  char buffer[4096];
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  z.avail_in = static_cast<uInt>(packed.size());
  int status = Z_OK;
  // One buffer is refilled each round: 5000 bytes unpack as 4096 and then 904. Input that is cut
  // short or damaged gives a status other than Z_OK, which ends the loop and fails the check
  // below.
  while (status == Z_OK) {
    z.next_out = reinterpret_cast<Bytef*>(buffer);
    z.avail_out = sizeof buffer;
    status = inflate(&z, Z_NO_FLUSH);
    out.append(buffer, sizeof buffer - z.avail_out);
  }
  inflateEnd(&z);
  EXPECT_EQ(status, Z_STREAM_END) << "a whole gzip stream";
  return out;
}

// The server is declared after the site, so it starts once the page is written and stops before
// the folders go.
class ServerSite : public ::testing::Test {
 protected:
  ClassSite site;
  ServerProcess server{site};
};

TEST_F(ServerSite, EveryFileComesCompressedWithItsTypeAndCacheHeaders) {
  auto c = server.client();
  // Otherwise the client would unpack the body itself, and neither its packed size nor its gzip
  // stream could be checked.
  c.set_decompress(false);  // the bytes as they came
  const std::map<std::string, std::string> types = {{"/", "text/html; charset=utf-8"},
                                                    {"/app.js", "text/javascript; charset=utf-8"},
                                                    {"/pics/logo.svg", "image/svg+xml"}};
  for (const auto& [path, type] : types) {
    SCOPED_TRACE(path);
    // The front page is asked for as a bare slash but kept as index.html; other paths just lose
    // their leading slash.
    std::string want = site.page.at(path == "/" ? "index.html" : path.substr(1));
    auto plain = c.Get(path.c_str());
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->status, 200);
    EXPECT_EQ(plain->get_header_value("Content-Type"), type);
    EXPECT_EQ(plain->get_header_value("Cache-Control"), "no-cache");
    EXPECT_FALSE(plain->has_header("Content-Encoding")) << "gzip only when the browser takes it";
    std::string etag = plain->get_header_value("ETag");
    EXPECT_FALSE(etag.empty());

    auto packed = c.Get(path.c_str(), {{"Accept-Encoding", "gzip, deflate, br"}});
    ASSERT_TRUE(packed);
    // The logo is below this size and may come either way; the other two files must come packed.
    if (want.size() > 200) {
      EXPECT_EQ(packed->get_header_value("Content-Encoding"), "gzip");
      EXPECT_LT(packed->body.size(), want.size());
      // Compared with the plain answer and not with the file, because the front page is changed on
      // its way out.
      EXPECT_EQ(gunzip(packed->body), plain->body);
    }
    // Asked of the small file too: a cache between must know that the answer can depend on what
    // the browser accepts.
    EXPECT_EQ(packed->get_header_value("Vary"), "Accept-Encoding");

    // The tag from the plain answer is sent back, as a browser does to ask whether its copy still
    // holds.
    auto again = c.Get(path.c_str(), {{"If-None-Match", etag}});
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 304) << "a browser that holds the file gets no second copy";
    EXPECT_TRUE(again->body.empty());
    // The front page gets a line added, which has a test of its own; the others must arrive byte
    // for byte.
    if (path != "/") {
      EXPECT_EQ(plain->body, want);
    }
  }
}

TEST_F(ServerSite, TheFrontPageTellsThePageItCameFromTheClassServer) {
  auto index = server.client().Get("/index.html");
  ASSERT_TRUE(index);
  std::string want = site.page.at("index.html");
  want.insert(want.find("<head>") + 6, "\n<meta name=\"slate-class-server\" content=\"1\">");
  EXPECT_EQ(index->body, want);
  // Its scripts and the compiled suite from the server only; nothing written into it runs,
  // and of inline styles only its own applies (by the base64 of its text's SHA-256).
  const std::string policy = index->get_header_value("Content-Security-Policy");
  for (const char* part : {"default-src 'self'", "script-src 'self' 'wasm-unsafe-eval';", "object-src 'none'",
                           "style-src 'self' 'sha256-ZMIWxFqsI8wXm9tNjoL6Cyi5nRfO7zhfynHh3P3TR9s=';"})
    EXPECT_NE(policy.find(part), std::string::npos) << policy;
  EXPECT_EQ(policy.find("unsafe-inline"), std::string::npos) << policy;
  EXPECT_EQ(index->get_header_value("Referrer-Policy"), "same-origin")
      << "under no-referrer a browser sends its own form posts as Origin null";
}

TEST_F(ServerSite, NothingOutsideThePageIsServedHoweverThePathIsWritten) {
  // The ways out tried here are dots and slashes plain and percent-encoded, backslashes, a doubled
  // slash, a zero byte, a symbolic link and a full address in place of a path. Folders of the page
  // and the class's own files are asked for as well, and must not be answered either.
  const std::vector<std::string> paths = {"/../secret.txt",
                                          "/%2e%2e/secret.txt",
                                          "/..%2fsecret.txt",
                                          "/%2e%2e%2fsecret.txt",
                                          "/pics/../../secret.txt",
                                          "/pics/%2e%2e/%2e%2e/secret.txt",
                                          "//secret.txt",
                                          "/secret.txt",
                                          "/link.txt",
                                          "/./index.html/../../secret.txt",
                                          "/..\\secret.txt",
                                          "/%5c..%5csecret.txt",
                                          "/pics",
                                          "/pics/",
                                          "/%00",
                                          "/index.html%00.js",
                                          "/etc/passwd",
                                          "/../../../../etc/passwd",
                                          "/class/scores.DAT",
                                          "/../class/scores.DAT",
                                          "/scores.DAT",
                                          "/history.db",
                                          "http://127.0.0.1/../secret.txt"};
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    // Sent raw because an HTTP client may tidy or encode a path before sending it, and the server
    // would never see these spellings.
    std::string answer =
        raw_http(server.port(), "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    // An empty answer would pass the search for the secret, so it is ruled out first.
    ASSERT_FALSE(answer.empty());
    EXPECT_TRUE(answer.rfind("HTTP/1.1 404", 0) == 0 || answer.rfind("HTTP/1.1 400", 0) == 0) << answer.substr(0, 40);
    EXPECT_EQ(answer.find("the secret"), std::string::npos);
  }
}

// The value of header NAME in a raw ANSWER, "" when it has none.
std::string header_of(const std::string& answer, const std::string& name) {
  std::size_t at = answer.find("\r\n" + name + ": ");
  if (at == std::string::npos) return "";
  at += name.size() + 4;
  return answer.substr(at, answer.find("\r\n", at) - at);
}

// The read-aloud's voice files are read from speech/ when asked for (they are megabytes,
// fetched only with speech on, so the server does not hold them): each served as a page file
// is, and nothing else under that name.
TEST_F(ServerSite, AVoiceFileIsReadWhenAskedForAndNothingElseUnderItsName) {
  const std::string voice = "voice " + std::string(5000, 'v');
  std::filesystem::create_directories(site.site + "/speech");
  std::ofstream(site.site + "/speech/en.pack", std::ios::binary) << voice;
  std::filesystem::create_symlink(site.root + "/secret.txt", site.site + "/speech/secret.pack");
  auto c = server.client();
  c.set_decompress(false);
  auto plain = c.Get("/speech/en.pack");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->status, 200);
  EXPECT_EQ(plain->body, voice);
  EXPECT_FALSE(plain->get_header_value("ETag").empty());
  auto packed = c.Get("/speech/en.pack", {{"Accept-Encoding", "gzip"}});
  ASSERT_TRUE(packed);
  EXPECT_EQ(packed->get_header_value("Content-Encoding"), "gzip");
  EXPECT_EQ(gunzip(packed->body), voice);
  for (const char* path : {"/speech/", "/speech/secret.pack", "/speech/../app.js", "/speech/%2e%2e/app.js",
                           "/speech/nothing.pack", "/speech/.hidden"}) {
    auto r = c.Get(path);
    ASSERT_TRUE(r) << path;
    EXPECT_EQ(r->status, 404) << path;
  }
}

TEST_F(ServerSite, OneRangeIsServedFromTheFileAndOneBeyondItIsRefused) {
  const std::string file = site.page.at("app.js");
  const std::size_t size = file.size();
  const std::string total = "/" + std::to_string(size);
  auto n = [](std::size_t v) { return std::to_string(v); };
  struct Case {
    std::string range;
    int status;
    std::string body, content_range;
  };
  const std::vector<Case> cases = {
      {"bytes=0-9", 206, file.substr(0, 10), "bytes 0-9" + total},
      {"bytes=-5", 206, file.substr(size - 5), "bytes " + n(size - 5) + "-" + n(size - 1) + total},
      {"bytes=" + n(size - 1) + "-", 206, file.substr(size - 1), "bytes " + n(size - 1) + "-" + n(size - 1) + total},
      // An end beyond the file is the file's end; a longer suffix is the whole file.
      {"bytes=10-" + n(size + 100000), 206, file.substr(10), "bytes 10-" + n(size - 1) + total},
      {"bytes=-" + n(size + 50), 206, file, "bytes 0-" + n(size - 1) + total},
      // Nothing of the file: refused.
      {"bytes=" + n(size) + "-", 416, "", "bytes */" + n(size)},
      {"bytes=99999999-", 416, "", "bytes */" + n(size)},
      {"bytes=-0", 416, "", "bytes */" + n(size)},
      // More than one range: the whole file, as if none was asked.
      {"bytes=0-,0-", 200, file, ""},
      {"bytes=0-0," + n(size) + "-" + n(size + 64), 200, file, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.range);
    std::string answer = raw_http(server.port(), "GET /app.js HTTP/1.1\r\nHost: 127.0.0.1\r\nRange: " + c.range +
                                                     "\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(answer.substr(0, 12), "HTTP/1.1 " + std::to_string(c.status));
    EXPECT_EQ(header_of(answer, "Content-Range"), c.content_range);
    std::size_t head_end = answer.find("\r\n\r\n");
    ASSERT_NE(head_end, std::string::npos);
    EXPECT_EQ(answer.substr(head_end + 4), c.body) << "the bytes of the file asked for, and nothing beyond them";
  }
}

}  // namespace
}  // namespace slate::testing
