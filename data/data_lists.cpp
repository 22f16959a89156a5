#include "data/data_lists.h"

namespace slate {

void add_title_words(DataList& list, const std::vector<std::uint16_t>& words) {
  for (std::uint16_t w : words) list.add(static_cast<double>(w));
}

}  // namespace slate
