// The program names the class's records use for the results slots.
#include "classroom/class_table.h"

namespace slate::classroom {

std::string program_for_slot(int program_slot) {
  switch (program_slot) {
    case 1:
      return "groupquo";
    case 2:
      return "longquo";
    case 3:
      return "pointquo";
    default:
      return "";
  }
}

}  // namespace slate::classroom
