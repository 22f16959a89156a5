// The pointquo program.
#pragma once
#include "common/program.h"

namespace slate {

class Pointquo : public Program {
 public:
  Pointquo(Console& console, HandoverBlock& handover);

 protected:
  void main_flow() override;
  const DataList* data_list() const override;
};

}  // namespace slate
