#include "pointquo/pointquo.h"

#include "data/data_lists.h"

namespace slate {

Pointquo::Pointquo(Console& console, HandoverBlock& handover) : Program(console, handover, pointquo_flavour) {}

const DataList* Pointquo::data_list() const { return &pointquo_data(); }

void Pointquo::main_flow() {
  show_title();
  continue_prompt();
  return_to_menu();
}

}  // namespace slate
