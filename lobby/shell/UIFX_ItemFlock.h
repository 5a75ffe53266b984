#pragma once
// Flocks of small icons that spread from a start point and fly, fading, to a
// counter; one callback per flock, run 0.5 s after the flock starts.

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/ui/RectTransform.h"

namespace game {

struct UIFX_ItemFlockActiveInstance {
    engine::Ref<engine::SceneObject> GO;  // owned: destroyed when the flight ends
    float timeScale = 1;
    float currentTime = 0;
    engine::Vec2 startPoint;
    engine::Vec2 midPoint;
    engine::Vec2 endPoint;
    bool expired = false;
};

class UIFX_ItemFlock : public engine::Behaviour {
public:
    // Kinds of flying icon.
    static constexpr int kCoin = 1;
    static constexpr int kGem = 2;
    static constexpr int kExp = 3;
    static constexpr int kMedal = 4;
    static constexpr int kEnergy = 5;

    static constexpr const char* kPrefabPath = "UI/UIFX_ItemFlock";
    static constexpr const char* kRootName = "UIFX_ItemFlock";

    static constexpr const char* kCoinPrefab = "Fx/FlockCoin";
    static constexpr const char* kGemPrefab = "Fx/FlockGem";
    static constexpr const char* kExpPrefab = "Fx/FlockExp";
    static constexpr const char* kMedalPrefab = "Fx/FlockMedal";
    static constexpr const char* kEnergyPrefab = "Fx/FlockEnergy";

    // Templates (prefab paths) of the five kinds.
    std::string itemPrefab1 = kCoinPrefab;
    std::string itemPrefab2 = kGemPrefab;
    std::string itemPrefab3 = kExpPrefab;
    std::string itemPrefab4 = kMedalPrefab;
    std::string itemPrefab5 = kEnergyPrefab;
    engine::EaseCurve anim1Curve;
    engine::EaseCurve anim2Curve;
    engine::EaseCurve anim2OpacityCurve;
    float randomRadius1 = 150;
    engine::Vec2 randomTimeScale{0.6f, 1.4f};
    float anim1Duration = 0.4f;
    float anim2Duration = 0.6f;
    engine::Ref<engine::RectTransform> instanceSpawnRoot;
    std::vector<UIFX_ItemFlockActiveInstance> activeItemList;
    std::vector<UIFX_ItemFlockActiveInstance> activeItemListNext;
    std::function<void()> SpawnItem1FlockAction;

    // Registers the flying-icon templates.
    static void RegisterPrefabs();

    void SpawnItem1Flock(int count, engine::Vec3 start, engine::Vec3 end, int type,
                         std::function<void()> action);

protected:
    void update() override;
};

}  // namespace game
