#include "app/registry.h"

#include "groupquo/groupquo.h"
#include "longquo/longquo.h"
#include "menu/menu.h"
#include "pointquo/pointquo.h"
#include "quosheet/quosheet.h"
#include "tablesheet/tablesheet.h"

namespace slate {

namespace {
template <class P>
std::unique_ptr<Program> make(Console& console, HandoverBlock& block) {
  return std::make_unique<P>(console, block);
}
}  // namespace

const Registry& suite_registry() {
  static const Registry registry{
      {"menu", make<MenuProgram>},         {"longquo", make<Longquo>},     {"pointquo", make<Pointquo>},
      {"groupquo", make<Groupquo>},        {"quosheet", make<Quosheet>},   {"tablesheet", make<Tablesheet>},
  };
  return registry;
}

}  // namespace slate
