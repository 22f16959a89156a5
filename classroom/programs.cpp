// The program names the class's records use for the results slots, and the names the
// teacher reads for them.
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

const std::vector<ClassColumn>& class_columns() {
  static const std::vector<ClassColumn> columns = {
      {"groupquo", 3, "Division facts", "Do it yourself"}, {"groupquo", 4, "Division facts", "Speed Drill"},
      {"longquo", 3, "Long division", "Step by step"},     {"longquo", 4, "Long division", "Answers only"},
      {"pointquo", 3, "With decimals", "Step by step"},    {"pointquo", 4, "With decimals", "Answers only"},
  };
  return columns;
}

}  // namespace slate::classroom
