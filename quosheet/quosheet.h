// The quosheet program.
#pragma once
#include "common/program.h"

namespace slate {

class Quosheet : public Program {
 public:
  Quosheet(Console& console, HandoverBlock& handover);

 protected:
  void main_flow() override;
  const DataList* data_list() const override;
};

}  // namespace slate
