// The groupquo program.
#pragma once
#include "common/program.h"

namespace slate {

class Groupquo : public Program {
 public:
  Groupquo(Console& console, HandoverBlock& handover);

 protected:
  void main_flow() override;
  const DataList* data_list() const override;
};

}  // namespace slate
