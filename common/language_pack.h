// SPDX-License-Identifier: GPL-3.0-or-later
// A language's texts and pictures as one file, for a build that leaves every language but
// English out of its program (the web page, which fetches a language's file only when the
// language is chosen). The desktop compiles them all in and never reads a pack.
//
// The file (made by tools/catalogs.py --pack, all numbers little-endian): "SLATEPK1"; the
// language's code; a u32 count of messages, each its context, msgid, a u32 count of forms
// and the forms; a u32 count of pictures, each its name, a u32 count of 16-bit words and
// the words. A text is a u32 count of bytes, the bytes and a NUL.
#pragma once
#include <string>
#include <string_view>

#include "common/language.h"
#include "common/picture.h"

namespace slate {

// Takes BYTES as the pack of one language of this build: from now on its texts answer
// tr/trc/tr_n while it is the current language (if this build leaves its texts to a pack),
// and its pictures pack_picture. False, with the reason in *error and nothing taken, when
// they are no whole pack or name no language of this build. A language's first pack stays.
bool install_language_pack(std::string bytes, std::string* error);

// Drops every installed pack, for a test that starts from none (the page never drops one).
// The current language must not be one in a pack.
void forget_language_packs();

// The messages of LANGUAGE's installed pack, sorted as a catalog's; nullptr when none.
const std::vector<CatalogEntry>* pack_entries(std::string_view language);

// The picture NAME ("prompt", "longquo_title") of LANGUAGE's installed pack; nullptr when
// no pack of LANGUAGE is installed or it has no such picture.
const Picture* pack_picture(std::string_view language, std::string_view name);

// How this build fetches a language's pack when set_language is asked for one whose texts
// are neither compiled in nor installed: LOADER fetches the pack, installs it and says
// whether it did. None (the default): such a language cannot be had.
void set_language_pack_loader(bool (*loader)(const Catalog& language));

}  // namespace slate
