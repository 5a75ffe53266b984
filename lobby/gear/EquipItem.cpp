#include "lobby/gear/EquipItem.h"

#include <string>

#include "core/data/LobbyTables.h"
#include "core/data/TabGet.h"
#include "engine/scene/Prefabs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"

// Stand-in until the equipment card is built: it keeps its data and shows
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
    engine::SceneObject& root =
        parent ? w::object(EquipItem::kRootName, *parent, {}, kCardSize)
               : engine::SceneObject::create<engine::RectTransform>(EquipItem::kRootName);
    static_cast<engine::RectTransform&>(root.transform()).setSizeDelta(kCardSize);
    root.addComponent<engine::Image>().setSprite("Sprite/quality_bg_0");
    root.addComponent<engine::Button>();
    w::image("icon", root.transform(), {}, kIconSize, engine::Color::white()).setRaycastTarget(false);
    w::text("Text_Level", root.transform(), {0, kLevelY}, kLevelSize, "", kLevelFontSize);
    root.addComponent<EquipItem>();
    return root;
}

}  // namespace

void EquipItem::RegisterPrefab() {
    engine::Prefabs::add(kPrefabPath, Build);
}

void EquipItem::InitData(int itemId, const std::string& weaponId, bool isUse, int level, int qualityType,
                         bool inGameScene) {
    itemId_ = itemId;
    weaponId_ = weaponId;
    isUse_ = isUse;
    level_ = level;
    qualityType_ = static_cast<::game::QualityType>(qualityType);
    inGameScene_ = inGameScene;
    const int key = TabGet::Get_static_gear_data_ORDERID(weaponId);
    if (const static_gear_data* row = key != 0 ? static_gear_data::GetTable(key) : nullptr) {
        equipType_ = static_cast<::game::EquipType>(row->Type);
        if (engine::Transform* icon = transform().find("icon")) {
            if (auto* image = icon->sceneObject().getComponent<engine::Image>())
                image->setSprite("Icons/" + row->ImageId);
        }
    }
    if (engine::Transform* text = transform().find("Text_Level")) {
        if (auto* label = text->sceneObject().getComponent<engine::Text>())
            label->setText("Lv." + std::to_string(level));
    }
}

void EquipItem::setBtnClick(bool on) {
    btnClick_ = on;
    if (auto* button = getComponent<engine::Button>()) button->setInteractable(on);
}

void EquipItem::setImgUpActive(bool on) {
    imgUp_ = on;
}

}  // namespace game
