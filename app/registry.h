// Every program of the suite by name: the only way one program starts another.
#pragma once
#include "platform/launcher.h"

namespace slate {
const Registry& suite_registry();
}
