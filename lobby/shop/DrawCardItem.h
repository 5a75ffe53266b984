#pragma once
// A supply-crate cell of the shop.

#include "engine/scene/Behaviour.h"

namespace game {

class DrawCardItem : public engine::Behaviour {
public:
    int orderId = 0;  // the crate's static_box_data row
};

}  // namespace game
