// SPDX-License-Identifier: GPL-3.0-or-later
// Every program of the suite by name: the only way one program starts another.
#pragma once
#include "app/suite.h"

namespace slate {
const Registry& suite_registry();
}
