#include "lobby/shell/DownBtns.h"

#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Widgets.h"
#include "lobby/shell/LobbyText.h"
#include "lobby/shell/LobbyUIController.h"

// Stand-in until the tab bar is built: five tabs that switch the view.

namespace game {
namespace {

namespace w = engine::widgets;

constexpr engine::Vec2 kBarSize{1080, 200};
constexpr float kBarY = -860;
constexpr engine::Color kBarColor{0.07f, 0.09f, 0.14f, 0.95f};
constexpr engine::Color kTabColor{0.20f, 0.24f, 0.34f, 1};
constexpr engine::Vec2 kTabSize{200, 170};
constexpr float kTabStep = 212;
constexpr engine::Vec2 kDotSize{36, 36};
constexpr int kFontSize = 38;

struct Tab {
    const char* name;
    const char* titleKey;
    ViewType view;
};
constexpr Tab kTabs[] = {
    {"shopBtn", "ui_tab_shop", ViewType::Shop},           {"equipBtn", "ui_tab_gear", ViewType::Equip},
    {"battleBtn", "ui_tab_battle", ViewType::Battle},     {"baseBtn", "ui_tab_base", ViewType::Base},
    {"functionBtn", "ui_tab_talent", ViewType::Function},
};

engine::Button& MakeTab(engine::Transform& bar, const Tab& tab, float x) {
    engine::Button& button = w::button(tab.name, bar, {x, 0}, kTabSize, kTabColor);
    w::text(DownBtns::kNameName, button.transform(), {}, kTabSize, LobbyText::Get(tab.titleKey), kFontSize);
    engine::Image& dot =
        w::image(DownBtns::kRedDotName, button.transform(), {kTabSize.x / 2 - 20, kTabSize.y / 2 - 20},
                 kDotSize, engine::Color::white(), "Sprite/red_dot");
    dot.setRaycastTarget(false);
    dot.sceneObject().setActive(false);
    const ViewType view = tab.view;
    button.onClick().addListener([view] {
        if (auto* lobby = LobbyUIController::Instance()) lobby->OpenView(view);
    });
    return button;
}

engine::SceneObject& Build(engine::Transform* parent) {
    engine::SceneObject& root = parent
                                    ? w::object(DownBtns::kRootName, *parent, {0, kBarY}, kBarSize)
                                    : engine::SceneObject::create<engine::RectTransform>(DownBtns::kRootName);
    root.addComponent<engine::Image>().setColor(kBarColor);
    auto& bar = root.addComponent<DownBtns>();
    engine::Ref<engine::Button>* fields[] = {&bar.shopBtn, &bar.equipBtn, &bar.battleBtn, &bar.baseBtn,
                                             &bar.functionBtn};
    for (int i = 0; i < 5; ++i) *fields[i] = &MakeTab(root.transform(), kTabs[i], (i - 2) * kTabStep);
    return root;
}

}  // namespace

void DownBtns::RegisterPrefab() {
    engine::Prefabs::add(kPrefabPath, Build);
}

void DownBtns::SetRedDotActive(ClickBtnType type, bool active) {
    engine::Button* tab = nullptr;
    switch (type) {
        case ClickBtnType::Shop:
            tab = shopBtn.get();
            break;
        case ClickBtnType::Equip:
            tab = equipBtn.get();
            break;
        case ClickBtnType::Base:
            tab = baseBtn.get();
            break;
        case ClickBtnType::Talent:
            tab = functionBtn.get();
            break;
        default:
            tab = battleBtn.get();
            break;
    }
    if (!tab) return;
    if (engine::Transform* dot = tab->transform().find(kRedDotName)) dot->sceneObject().setActive(active);
}

void DownBtns::RefreshBtn() {}
void DownBtns::InitTaskBtn() {}
void DownBtns::OpenUnLockTip() {}
void DownBtns::BtnBattleEvent() {}
void DownBtns::BtnShopEvent() {}
void DownBtns::BtnEquipEvent() {}
void DownBtns::BtnBaseEvent() {}
void DownBtns::BtnFunctionEvent() {}

}  // namespace game
