// SPDX-License-Identifier: GPL-3.0-or-later
// What the menu hands over to every program it starts.
#pragma once
#include "common/handover.h"

namespace slate {

// Fills the block with everything the menu hands over except the child's identity; the
// prompt picture is that of the current language.
void fill_handover(HandoverBlock& block);

}  // namespace slate
