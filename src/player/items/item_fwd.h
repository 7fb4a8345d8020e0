#pragma once

#include <memory>
#include <vector>

namespace dw {

class equip;
class item;
class save_corrections;
class stone;

/// Items are shared and compared by identity.
using item_ptr = std::shared_ptr<item>;
using item_list = std::vector<item_ptr>;

}  // namespace dw
