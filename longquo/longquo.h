// The longquo program.
#pragma once
#include "common/program.h"

namespace slate {

class Longquo : public Program {
 public:
  Longquo(Console& console, HandoverBlock& handover);

 protected:
  void main_flow() override;
  const DataList* data_list() const override;
};

}  // namespace slate
