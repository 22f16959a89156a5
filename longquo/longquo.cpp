#include "longquo/longquo.h"

#include "data/data_lists.h"

namespace slate {

Longquo::Longquo(Console& console, HandoverBlock& handover) : Program(console, handover, longquo_flavour) {}

const DataList* Longquo::data_list() const { return &longquo_data(); }

void Longquo::main_flow() {
  show_title();
  continue_prompt();
  return_to_menu();
}

}  // namespace slate
