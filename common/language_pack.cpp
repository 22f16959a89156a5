// SPDX-License-Identifier: GPL-3.0-or-later
// The language packs a build has installed, and how it fetches more.
#include "common/language_pack.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace slate {

namespace {

struct InstalledPack {
  std::string bytes;  // every text of the pack points into these, NUL-terminated
  std::string code;
  std::vector<CatalogEntry> entries;
  std::vector<std::pair<std::string, Picture>> pictures;
};

std::vector<std::unique_ptr<InstalledPack>>& installed() {
  static std::vector<std::unique_ptr<InstalledPack>> packs;
  return packs;
}

const InstalledPack* find_pack(std::string_view code) {
  for (const auto& p : installed())
    if (p->code == code) return p.get();
  return nullptr;
}

// Reads the pack's fields in turn; the first that runs past the end makes it fail.
class PackReader {
 public:
  explicit PackReader(std::string_view bytes) : bytes_(bytes) {}
  bool failed() const { return failed_; }
  bool at_end() const { return at_ == bytes_.size(); }

  bool magic() {
    constexpr std::string_view want = "SLATEPK1";
    if (bytes_.substr(0, want.size()) != want) return fail();
    at_ = want.size();
    return true;
  }
  std::uint32_t u32() {
    if (bytes_.size() - at_ < 4) return fail(), 0;
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(bytes_[at_ + static_cast<std::size_t>(i)]);
    at_ += 4;
    return v;
  }
  std::uint16_t u16() {
    if (bytes_.size() - at_ < 2) return fail(), 0;
    auto v = static_cast<std::uint16_t>(static_cast<unsigned char>(bytes_[at_]) |
                                        static_cast<unsigned char>(bytes_[at_ + 1]) << 8);
    at_ += 2;
    return v;
  }
  // A text: a view of the bytes that a NUL ends, as tr hands it out.
  std::string_view text() {
    const std::uint32_t size = u32();
    if (failed_ || bytes_.size() - at_ < std::size_t{size} + 1 || bytes_[at_ + size] != '\0') return fail(), "";
    std::string_view t = bytes_.substr(at_, size);
    at_ += std::size_t{size} + 1;
    return t;
  }
  // A count of items each at least MIN_BYTES long: one the rest cannot hold fails.
  std::uint32_t count(std::size_t min_bytes) {
    const std::uint32_t n = u32();
    if (!failed_ && (bytes_.size() - at_) / min_bytes < n) return fail(), 0;
    return n;
  }

 private:
  bool fail() {
    failed_ = true;
    at_ = bytes_.size();
    return false;
  }
  std::string_view bytes_;
  std::size_t at_ = 0;
  bool failed_ = false;
};

bool (*pack_loader)(const Catalog&) = nullptr;

}  // namespace

void forget_language_packs() { installed().clear(); }

bool install_language_pack(std::string bytes, std::string* error) {
  auto pack = std::make_unique<InstalledPack>();
  pack->bytes = std::move(bytes);
  PackReader r(pack->bytes);
  if (!r.magic()) return *error = "it is no language pack", false;
  pack->code = std::string(r.text());
  const Catalog* language = r.failed() ? nullptr : find_language(pack->code);
  if (!language || language->code != pack->code)
    return *error = "it is the pack of a language this build does not have (" + pack->code + ")", false;
  for (std::uint32_t n = r.count(15); n > 0 && !r.failed(); --n) {
    CatalogEntry e;
    e.context = r.text();
    e.msgid = r.text();
    for (std::uint32_t forms = r.count(5); forms > 0 && !r.failed(); --forms) e.translations.push_back(r.text());
    // The lookup searches them in the catalog's order.
    if (!pack->entries.empty() &&
        !(std::pair{pack->entries.back().context, pack->entries.back().msgid} < std::pair{e.context, e.msgid}))
      return *error = "its messages are out of order", false;
    pack->entries.push_back(std::move(e));
  }
  for (std::uint32_t n = r.count(9); n > 0 && !r.failed(); --n) {
    std::string name(r.text());
    Picture words(r.count(2));
    for (std::uint16_t& w : words) w = r.u16();
    pack->pictures.emplace_back(std::move(name), std::move(words));
  }
  if (r.failed() || !r.at_end()) return *error = "it is cut short or has bytes past its end", false;
  // A pack already here stays: lookups may hold its texts.
  if (!find_pack(pack->code)) installed().push_back(std::move(pack));
  return true;
}

const std::vector<CatalogEntry>* pack_entries(std::string_view language) {
  const InstalledPack* p = find_pack(language);
  return p ? &p->entries : nullptr;
}

const Picture* pack_picture(std::string_view language, std::string_view name) {
  if (const InstalledPack* p = find_pack(language))
    for (const auto& [n, picture] : p->pictures)
      if (n == name) return &picture;
  return nullptr;
}

void set_language_pack_loader(bool (*loader)(const Catalog& language)) { pack_loader = loader; }

// For set_language: LANGUAGE's pack, fetched now if it is not here yet.
bool fetch_language_pack(const Catalog& language) {
  if (pack_entries(language.code)) return true;
  return pack_loader && pack_loader(language) && pack_entries(language.code);
}

}  // namespace slate
