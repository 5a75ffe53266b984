#pragma once
// One slot of the pause panel: the picture and stars of an owned weapon
// (type 1) or buff (type 2) at its index in the hero's list, or nothing.

#include <array>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"

namespace game {

class DisplayItem : public engine::Behaviour {
public:
    static constexpr int kWeapons = 1;
    static constexpr int kBuffs = 2;
    static constexpr int kStars = 5;

    engine::Ref<engine::Image> icon;
    engine::Ref<engine::SceneObject> star;  // group of the five stars
    std::array<engine::Ref<engine::Image>, kStars> stars;
    engine::Ref<engine::SceneObject> sixStar;
    int ItemId = 0;  // index in the owned list
    int Type = kWeapons;
    int curStar = 0;

    void InitData(int itemId, int type);
    void RefreshView();
};

}  // namespace game
