/*
 * Builds the reward icon template and hands out copies of it. Build makes an object with
 * background, picture, value text and a hidden tap area, and stores each in the RwardItem on its
 * root, so users reach the parts through that component. Create goes through the prefab registry
 * rather than calling Build itself.
 */
#include "lobby/shell/RewardIconFactory.h"

#include "engine/base/Log.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "lobby/shell/RwardItem.h"

namespace game {
namespace {

namespace w = engine::widgets;

// Layout of the icon, in canvas units.
constexpr engine::Vec2 kIconSize{150, 150};
constexpr engine::Vec2 kPictureSize{100, 100};
constexpr float kPictureY = 8;
constexpr engine::Vec2 kValueSize{146, 44};
constexpr float kValueY = -52;
constexpr int kValueFontSize = 30;
constexpr engine::Color kClickColor{1, 1, 1, 0};  // an invisible tap area over the icon

engine::SceneObject& Build(engine::Transform* parent) {
    engine::SceneObject& root =
        parent ? w::object(RewardIconFactory::kRootName, *parent, {}, kIconSize)
               : engine::SceneObject::create<engine::RectTransform>(RewardIconFactory::kRootName);
    // Only the branch with a parent gives the root its size on creation, so it is set here for
    // both.
    static_cast<engine::RectTransform&>(root.transform()).setSizeDelta(kIconSize);
    auto& item = root.addComponent<RwardItem>();
    item.img_bg = &w::image(RwardItem::kBgName, root.transform(), {}, kIconSize, engine::Color::white());
    item.img_icon = &w::image(RwardItem::kIconName, root.transform(), {0, kPictureY}, kPictureSize,
                              engine::Color::white());
    item.text_value = &w::text(RwardItem::kValueName, root.transform(), {0, kValueY}, kValueSize, "",
                               kValueFontSize, engine::TextAnchor::MiddleRight);
    engine::Button& click = w::button(RwardItem::kClickName, root.transform(), {}, kIconSize, kClickColor);
    // The tap area starts inactive, so an icon takes no presses until its user turns it on.
    click.sceneObject().setActive(false);
    item.btn_click = &click;
    return root;
}

}  // namespace

void RewardIconFactory::RegisterPrefab() {
    engine::Prefabs::add(kPrefabPath, Build);
}

RwardItem* RewardIconFactory::Create(engine::Transform& parent) {
    // Registers on first need, so Create works even if nobody called RegisterPrefab before.
    // Callers must still check for nullptr.
    if (!engine::Prefabs::contains(kPrefabPath)) RegisterPrefab();
    const engine::Ref<engine::SceneObject> object = engine::Prefabs::instantiate(kPrefabPath, &parent);
    RwardItem* item = object ? object->getComponent<RwardItem>() : nullptr;
    if (!item) engine::Log::error(std::string("RewardIconFactory: ") + kPrefabPath + " makes no RwardItem");
    return item;
}

}  // namespace game
