// The tablesheet program.
#pragma once
#include "common/program.h"

namespace slate {

class Tablesheet : public Program {
 public:
  Tablesheet(Console& console, HandoverBlock& handover);

 protected:
  void main_flow() override;
  const DataList* data_list() const override;
};

}  // namespace slate
