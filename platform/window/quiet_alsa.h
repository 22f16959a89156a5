// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps the ALSA library's own error lines off the terminal.
#pragma once

namespace slate {

// Without a sound card ALSA writes a line to standard error for each step of its failed
// search for one (eight of them before SDL gives up), none of which a user can act on:
// the window says once, in its own words, that it runs silent. Call before SDL's audio
// starts; does nothing where ALSA is not installed, and is safe to call again.
void quiet_alsa_errors();

}  // namespace slate
