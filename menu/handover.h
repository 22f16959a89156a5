// What the menu hands over to every program it starts.
#pragma once
#include "common/handover.h"

namespace slate {

// Fills the block with everything the menu hands over except the child's identity.
void fill_handover(HandoverBlock& block);

}  // namespace slate
