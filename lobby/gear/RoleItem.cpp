#include "lobby/gear/RoleItem.h"

#include <string>

#include "core/data/BattleTables.h"
#include "core/data/TabGet.h"
#include "engine/scene/Prefabs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"

// Stand-in until the character card is built: it keeps its data and shows
// its picture and level.

namespace game {
namespace {

namespace w = engine::widgets;

constexpr engine::Vec2 kCardSize{150, 150};
constexpr engine::Vec2 kIconSize{110, 110};
constexpr engine::Vec2 kLevelSize{140, 40};
constexpr float kLevelY = -52;
constexpr int kLevelFontSize = 28;

engine::SceneObject& Build(engine::Transform* parent) {
    engine::SceneObject& root = parent
                                    ? w::object(RoleItem::kRootName, *parent, {}, kCardSize)
                                    : engine::SceneObject::create<engine::RectTransform>(RoleItem::kRootName);
    static_cast<engine::RectTransform&>(root.transform()).setSizeDelta(kCardSize);
    root.addComponent<engine::Image>().setSprite("Sprite/quality_bg_0");
    root.addComponent<engine::Button>();
    w::image("icon", root.transform(), {}, kIconSize, engine::Color::white()).setRaycastTarget(false);
    w::text("Text_Level", root.transform(), {0, kLevelY}, kLevelSize, "", kLevelFontSize);
    root.addComponent<RoleItem>();
    return root;
}

}  // namespace

void RoleItem::RegisterPrefab() {
    engine::Prefabs::add(kPrefabPath, Build);
}

void RoleItem::Init(int itemId, const std::string& charId, int level, int qualityType) {
    itemId_ = itemId;
    charId_ = charId;
    orderId_ = TabGet::Get_static_character_attribute_ORDERID(charId);
    level_ = level;
    qualityType_ = static_cast<::game::QualityType>(qualityType);
    if (engine::Transform* icon = transform().find("icon")) {
        if (auto* image = icon->sceneObject().getComponent<engine::Image>()) {
            image->setSprite("Heroes/Hero" + std::to_string(orderId_));
        }
    }
    if (engine::Transform* text = transform().find("Text_Level")) {
        if (auto* label = text->sceneObject().getComponent<engine::Text>())
            label->setText("Lv." + std::to_string(level));
    }
}

bool RoleItem::CanUpgrade() const {
    return false;
}

void RoleItem::setBtnClick(bool on) {
    btnClick_ = on;
    if (auto* button = getComponent<engine::Button>()) button->setInteractable(on);
}

}  // namespace game
