#include "lobby/shell/TopInfo.h"

#include <string>

#include "core/state/PlayerData.h"
#include "core/state/UIConst.h"
#include "engine/scene/Prefabs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"

// Stand-in until the top bar is built: the counters written at once.

namespace game {
namespace {

namespace w = engine::widgets;

constexpr engine::Vec2 kBarSize{1080, 150};
constexpr float kBarY = 885;
constexpr engine::Color kBarColor{0.07f, 0.09f, 0.14f, 0.92f};
constexpr engine::Color kGroupColor{0.16f, 0.19f, 0.27f, 1};
constexpr engine::Color kAddColor{0.30f, 0.62f, 0.34f, 1};
constexpr engine::Vec2 kGroupSize{250, 80};
constexpr engine::Vec2 kIconSize{70, 70};
constexpr engine::Vec2 kAddSize{56, 56};
constexpr int kFontSize = 40;
constexpr float kLevelX = -420;
constexpr float kCoinX = -170;
constexpr float kGemX = 110;
constexpr float kEnergyX = 390;

// A counter: child 0 its background, child 1 the number, child 2 the icon (what flights aim at).
engine::Text& Counter(engine::Transform& bar, const char* name, float x, const char* iconPath,
                      const char* textName, engine::Ref<engine::Button>& add, const char* addName) {
    engine::SceneObject& group = w::object(name, bar, {x, 0}, kGroupSize);
    w::image("bg", group.transform(), {}, kGroupSize, kGroupColor);
    engine::Text& number = w::text(textName, group.transform(), {20, 0}, {150, 70}, "0", kFontSize);
    w::image("icon", group.transform(), {-kGroupSize.x / 2, 0}, kIconSize, engine::Color::white(), iconPath)
        .setRaycastTarget(false);
    add = &w::button(addName, group.transform(), {kGroupSize.x / 2, 0}, kAddSize, kAddColor);
    w::text("Text", add->transform(), {}, kAddSize, "+", kFontSize);
    return number;
}

engine::SceneObject& Build(engine::Transform* parent) {
    engine::SceneObject& root = parent
                                    ? w::object(TopInfo::kRootName, *parent, {0, kBarY}, kBarSize)
                                    : engine::SceneObject::create<engine::RectTransform>(TopInfo::kRootName);
    w::image("bg", root.transform(), {}, kBarSize, kBarColor);
    auto& bar = root.addComponent<TopInfo>();
    bar.text_level = &w::text("text_level", root.transform(), {kLevelX, 15}, {200, 60}, "1", kFontSize);
    engine::Image& xp = w::image("image_xpBar1", root.transform(), {kLevelX, -35}, {180, 16},
                                 engine::Color{0.36f, 0.78f, 1, 1}, "Sprite/exp_bar");
    xp.setType(engine::ImageType::Filled);
    xp.setFillAmount(0);
    bar.image_xpBar1 = &xp;
    bar.text_coin = &Counter(root.transform(), "Coin", kCoinX, "Sprite/coin", "text_coin", bar.btn_addCoin,
                             "btn_addCoin");
    bar.text_gem =
        &Counter(root.transform(), "Gem", kGemX, "Sprite/gem", "text_gem", bar.btn_addGem, "btn_addGem");
    bar.text_energy = &Counter(root.transform(), "Energy", kEnergyX, "Sprite/item_energy", "text_energy",
                               bar.btn_addEnergy, "btn_addEnergy");
    return root;
}

}  // namespace

void TopInfo::RegisterPrefab() {
    engine::Prefabs::add(kPrefabPath, Build);
}

void TopInfo::LoginRefreshTextInfo() {
    RefreshTextInfo(true);
}

void TopInfo::RefreshTextInfo() {
    RefreshTextInfo(true);
}

void TopInfo::RefreshTextInfo(bool) {
    lastCoin = PlayerData::Coin;
    lastGem = PlayerData::Gem;
    if (auto* text = text_level.get()) text->setText(std::to_string(PlayerData::PlayerLevel));
    if (auto* text = text_coin.get()) text->setText(PlayerData::GetValueShowText(PlayerData::Coin));
    if (auto* text = text_gem.get()) text->setText(PlayerData::GetValueShowText(PlayerData::Gem));
    if (auto* text = text_energy.get()) {
        text->setText(std::to_string(PlayerData::Energy) + "/" + std::to_string(UIConst::MaxEnergy));
    }
    if (auto* xp = image_xpBar1.get()) {
        xp->setFillAmount(PlayerData::totalExp > 0 ? static_cast<float>(PlayerData::curExp) /
                                                         static_cast<float>(PlayerData::totalExp)
                                                   : 0.0f);
    }
}

void TopInfo::OnClickBtnAddEnergy() {}

}  // namespace game
