/*
 * Spawns groups of icons and moves each along two legs, outwards to a random point near the start
 * and then, fading, to the end point. SpawnItem1Flock adds one record per icon to activeItemList,
 * and update() advances, moves and removes those records frame by frame. The callbacks travel
 * separately: they are chained into SpawnItem1FlockAction and run from a timer, wherever the icons
 * are by then. RegisterPrefabs has to run before the first flock, as icons are instantiated by its
 * prefab paths.
 */
#include "lobby/shell/UIFX_ItemFlock.h"

#include <cmath>

#include "core/audio/SoundManager.h"
#include "engine/base/Random.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Widgets.h"

namespace game {
namespace {

constexpr int kCoinSound = 9;
constexpr int kGemSound = 10;
// The callbacks of the flocks started together run this long after the first.
constexpr float kCallbackDelay = 0.5f;
constexpr const char* kCallbackTimer = "SpawnItem1FlockAction";
constexpr engine::Vec2 kIconSize{56, 56};

struct Kind {
    const char* path;
    const char* sprite;
};
constexpr Kind kKinds[] = {
    {UIFX_ItemFlock::kCoinPrefab, "Sprite/coin"},
    {UIFX_ItemFlock::kGemPrefab, "Sprite/gem"},
    {UIFX_ItemFlock::kExpPrefab, "Sprite/item_account_exp"},
    {UIFX_ItemFlock::kMedalPrefab, "Sprite/mission_get"},
    {UIFX_ItemFlock::kEnergyPrefab, "Sprite/item_energy"},
};

// A point of the unit disc, drawn by rejection.
engine::Vec2 InsideUnitCircle() {
    for (;;) {
        const engine::Vec2 p{engine::Random::range(-1.0f, 1.0f), engine::Random::range(-1.0f, 1.0f)};
        // A point outside the circle, such as (0.9, 0.9) with length 1.27, is drawn again, which
        // keeps the spread even over the disc.
        if (std::sqrt(p.x * p.x + p.y * p.y) <= 1) return p;
    }
}

engine::Vec2 Lerp(engine::Vec2 a, engine::Vec2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

// A curve the scene left empty runs straight from 0 to 1.
float Evaluate(const engine::EaseCurve& curve, float t) {
    return curve.empty() ? t : curve.evaluate(t);
}

}  // namespace

void UIFX_ItemFlock::RegisterPrefabs() {
    for (const Kind& kind : kKinds) {
        const std::string path = kind.path;
        const std::string sprite = kind.sprite;
        engine::Prefabs::add(path, [path, sprite](engine::Transform* parent) -> engine::SceneObject& {
            // "Fx/FlockCoin" gives "FlockCoin". Without a slash find returns npos, and npos + 1
            // wraps to 0, so the whole path becomes the name.
            const std::string name = path.substr(path.find('/') + 1);
            if (!parent) {
                engine::SceneObject& root = engine::SceneObject::create<engine::RectTransform>(name);
                root.addComponent<engine::Image>().setSprite(sprite);
                return root;
            }
            engine::Image& icon =
                engine::widgets::image(name, *parent, {}, kIconSize, engine::Color::white(), sprite);
            icon.setRaycastTarget(false);
            return icon.sceneObject();
        });
    }
}

void UIFX_ItemFlock::SpawnItem1Flock(int count, engine::Vec3 start, engine::Vec3 end, int type,
                                     std::function<void()> action) {
    // kEnergy and unknown types keep this fifth template and play no sound here.
    const std::string* prefab = &itemPrefab5;
    SoundManager* sound = SoundManager::Instance();
    switch (type) {
        case kCoin:
            prefab = &itemPrefab1;
            if (sound) sound->PlaySE(kCoinSound);
            break;
        case kGem:
            prefab = &itemPrefab2;
            if (sound) sound->PlaySE(kGemSound);
            break;
        case kExp:
            prefab = &itemPrefab3;
            break;
        case kMedal:
            prefab = &itemPrefab4;
            break;
        default:
            break;
    }
    if (action) {
        // A callback still waiting is kept and run before the new one, so a flock started within
        // the delay doesn't displace an earlier one's callback.
        SpawnItem1FlockAction = [first = std::move(SpawnItem1FlockAction), next = std::move(action)] {
            if (first) first();
            next();
        };
    }
    engine::Transform* root = instanceSpawnRoot ? instanceSpawnRoot.get() : &transform();
    for (int i = 0; i < count; ++i) {
        const engine::Ref<engine::SceneObject> icon = engine::Prefabs::instantiate(*prefab, root);
        if (!icon) break;  // logged by the prefabs
        UIFX_ItemFlockActiveInstance flying;
        flying.GO = icon;
        // The factor speeds up or slows down the whole flight, 0.4 + 0.6 = 1 s by default: at 1.4
        // an icon lands after about 0.71 s, at 0.6 after about 1.67 s, which draws the flock
        // apart.
        flying.timeScale = engine::Random::range(randomTimeScale.x, randomTimeScale.y);
        flying.startPoint = {start.x, start.y};
        const engine::Vec2 spread = InsideUnitCircle();
        flying.midPoint = {start.x + spread.x * randomRadius1, start.y + spread.y * randomRadius1};
        flying.endPoint = {end.x, end.y};
        icon->transform().setLocalPosition({start.x, start.y, 0});
        activeItemList.push_back(flying);
    }
    invoke(kCallbackTimer, kCallbackDelay, [this] {
        if (!SpawnItem1FlockAction) return;
        // The field is emptied before the call, so a callback that starts another flock can store
        // its own action without losing it. The explicit nullptr is needed because a moved-from
        // std::function has unspecified content.
        const std::function<void()> pending = std::move(SpawnItem1FlockAction);
        SpawnItem1FlockAction = nullptr;
        pending();
    });
}

void UIFX_ItemFlock::update() {
    const float delta = engine::Time::deltaTime();
    for (UIFX_ItemFlockActiveInstance& flying : activeItemList) {
        if (flying.expired) continue;
        flying.currentTime += delta * flying.timeScale;
        const float t = flying.currentTime;
        engine::SceneObject* icon = flying.GO.get();
        if (t > anim1Duration + anim2Duration || !icon) {
            flying.expired = true;
            if (icon) engine::destroy(*icon);
            continue;
        }
        engine::Vec2 position;
        if (t < anim1Duration) {
            // Clamping comes after the curve, so a curve that overshoots can't carry the icon past
            // the end of its leg.
            position =
                Lerp(flying.startPoint, flying.midPoint, Clamp01(Evaluate(anim1Curve, t / anim1Duration)));
        } else {
            // u restarts from 0 on the second leg. With the default durations, t = 0.7 gives (0.7
            // - 0.4) / 0.6 = 0.5: with empty curves, halfway to the end point and half
            // transparent.
            const float u = (t - anim1Duration) / anim2Duration;
            position = Lerp(flying.midPoint, flying.endPoint, Clamp01(Evaluate(anim2Curve, u)));
            if (auto* image = icon->getComponent<engine::Image>()) {
                image->setColor({1, 1, 1, anim2OpacityCurve.empty() ? 1 - u : anim2OpacityCurve.evaluate(u)});
            }
        }
        icon->transform().setLocalPosition({position.x, position.y, 0});
    }
    activeItemListNext.clear();
    // Survivors are copied in order into the second list and the two are swapped, so nothing is
    // erased while the loop above walks the records.
    for (const UIFX_ItemFlockActiveInstance& flying : activeItemList) {
        if (!flying.expired) activeItemListNext.push_back(flying);
    }
    std::swap(activeItemList, activeItemListNext);
    activeItemListNext.clear();
}

}  // namespace game
