// A helper process for the results-file tests: records COUNT lessons for one child, as a
// tutor does at the end of each lesson.   results_writer NAME LABEL COUNT SLOT
#include <cstdlib>
#include <string>

#include "common/program.h"
#include "platform/headless/headless_device.h"

namespace {
class Recorder : public slate::Program {
 public:
  using Program::Program;
  void main_flow() override {}
};
}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) return 2;
  slate::HeadlessDevice device(36000, "12-20-2026");
  slate::Console console(device);
  slate::HandoverBlock block;
  Recorder p(console, block, slate::longquo_flavour);
  p.student_name = argv[1];
  p.student_label = argv[2];
  int count = std::atoi(argv[3]), slot = std::atoi(argv[4]);
  for (int i = 1; i <= count; ++i) p.record_results(slot, 2, i % 100, (i * 7) % 100);
  return 0;
}
