/*
 * Builds the merge-all result screen in code and runs it from animation to close. The registered
 * builder makes an inactive root, fills the view's references and adds the merge clip; awake then
 * hooks up the button and the clip's end, and onEnable plays the clip. When the clip ends, the
 * view reads the stored merge reply, hands the rewards to the lobby's panel and has the consumed
 * items removed. That step also sets `isEquip`, which decides which merge screen closing leads to,
 * while the decoration is chosen separately through SetItemType.
 */
#include "lobby/gear/AniSyntheticView.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <string>

#include "account/AccountManager.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/AnimationClip.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Widgets.h"
#include "lobby/gear/GearViewParts.h"
#include "lobby/shell/LobbyScreens.h"
#include "lobby/shell/LobbyText.h"
#include "lobby/shell/LobbyUIController.h"
#include "lobby/shell/RewardOnLobbyPanel.h"
#include "protocol/ComplexData.h"

namespace game {
namespace {

namespace w = engine::widgets;

// Layout, in canvas units from the screen's centre.
constexpr engine::Vec2 kTitlePosition{0, 600};
constexpr engine::Vec2 kTitleSize{800, 90};
constexpr engine::Vec2 kGlowSize{520, 520};
constexpr engine::Vec2 kDecorSize{150, 150};
constexpr float kDecorRadius = 300;
constexpr engine::Vec2 kExitPosition{0, -620};
constexpr engine::Vec2 kExitSize{280, 90};
// Equipment kinds and hero pictures circling the glow.
constexpr const char* kEquipDecor[] = {"Sprite/slot_icon_2", "Sprite/slot_icon_3", "Sprite/slot_icon_4",
                                       "Sprite/slot_icon_5", "Sprite/slot_icon_6"};
constexpr const char* kRoleDecor[] = {"Icons/GenRoleIcon", "Icons/GenRoleIcon", "Icons/GenRoleIcon"};

// Sine goes to x and cosine to y, so item 0 sits straight above the centre and the rest follow
// clockwise. With 5 items, item 1 has an angle of about 1.257 and lands near (285, 93); with 3
// items the steps are 120 degrees.
engine::Vec2 OnCircle(std::size_t i, std::size_t count) {
    const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
    return {kDecorRadius * std::sin(angle), kDecorRadius * std::cos(angle)};
}

// The glow grows and settles while the decoration closes in on it.
std::shared_ptr<const engine::AnimationClip> MergeClip() {
    using P = engine::AnimatedProperty;
    // The key times are fractions of the clip length: at 1.5 seconds the glow is fully opaque at
    // 0.45, peaks at 1.25 times its size at 0.9 and is back to 1 at the end.
    const float t = AniSyntheticView::kClipSeconds;
    // The curves name their targets, so "Glow" and "Decor" must match the object names given in
    // Build.
    std::vector<engine::PropertyCurve> curves{
        {"Glow", P::ScaleX, engine::AnimationCurve({{0, 0.2f}, {t * 0.6f, 1.25f}, {t, 1}})},
        {"Glow", P::ScaleY, engine::AnimationCurve({{0, 0.2f}, {t * 0.6f, 1.25f}, {t, 1}})},
        {"Glow", P::Alpha, engine::AnimationCurve({{0, 0}, {t * 0.3f, 1}, {t, 1}})},
        {"Decor", P::ScaleX, engine::AnimationCurve({{0, 1.4f}, {t, 1}})},
        {"Decor", P::ScaleY, engine::AnimationCurve({{0, 1.4f}, {t, 1}})},
        {"Decor", P::RotationZ, engine::AnimationCurve({{0, 0}, {t, 360}})},
    };
    return std::make_shared<engine::AnimationClip>(AniSyntheticView::kClipName, t, std::move(curves));
}

// Appends a reference to each picture to `into`, which is how SetItemType later finds them. Names
// count from 1, such as equip1 to equip5, and the pictures take no touches.
void Decorate(engine::Transform& decor, const char* const* sprites, std::size_t count,
              std::vector<engine::Ref<engine::Image>>& into, const char* prefix) {
    for (std::size_t i = 0; i < count; ++i) {
        engine::Image& image = w::image(prefix + std::to_string(i + 1), decor, OnCircle(i, count), kDecorSize,
                                        engine::Color::white(), sprites[i]);
        image.setRaycastTarget(false);
        into.emplace_back(&image);
    }
}

engine::SceneObject& Build(engine::Transform* parent) {
    engine::SceneObject& root = LobbyScreens::View(parent, AniSyntheticView::kRootName);
    // The root is inactive before the view is added because `btn_exit` and `animator` are filled
    // further down. awake skips an empty reference, so running it earlier would leave the button
    // and the clip's end unconnected. The root is also returned inactive.
    root.setActive(false);
    auto& view = root.addComponent<AniSyntheticView>();
    engine::Transform& tra = root.transform();
    w::text("text_title", tra, kTitlePosition, kTitleSize, LobbyText::Get("ui_merge_all"),
            LobbyScreens::kTitleFontSize, engine::TextAnchor::MiddleCenter, LobbyScreens::kTitleColor)
        .setRaycastTarget(false);
    w::image("Glow", tra, {}, kGlowSize, engine::Color::white(), "Sprite/deck_line").setRaycastTarget(false);
    // Both rings hang under one object, so a single set of curves turns and shrinks them together.
    // They share the same radius and overlap until SetItemType hides one.
    engine::SceneObject& decor = w::object("Decor", tra, {}, kGlowSize);
    Decorate(decor.transform(), kEquipDecor, std::size(kEquipDecor), view.equips, "equip");
    Decorate(decor.transform(), kRoleDecor, std::size(kRoleDecor), view.roles, "role");
    view.btn_exit = &GearViewParts::LabelButton("btn_exit", tra, kExitPosition, kExitSize,
                                                GearViewParts::kAccentColor, LobbyText::Get("ui_close"));
    // Stays hidden while the clip plays; AniEnd shows it.
    view.btn_exit->sceneObject().setActive(false);
    auto& animator = root.addComponent<engine::Animator>();
    animator.addClip(MergeClip());
    view.animator = &animator;
    return root;
}

}  // namespace

void AniSyntheticView::RegisterPrefab() {
    engine::Prefabs::add(kPrefabPath, Build);
}

void AniSyntheticView::awake() {
    if (engine::Button* exit = btn_exit.get()) exit->onClick().addListener([this] { CloseView(); });
    if (engine::Animator* clip = animator.get()) {
        clip->onEnd = [this](const std::string&) { AniEnd(); };
    }
}

void AniSyntheticView::onEnable() {
    if (engine::Animator* clip = animator.get()) clip->play(kClipName);
}

// Any value other than the two constants hides both rings. `isEquip` is left alone, since it comes
// from the reply.
void AniSyntheticView::SetItemType(int type) {
    for (const auto& image : roles) {
        if (image) image->sceneObject().setActive(type == kHeroes);
    }
    for (const auto& image : equips) {
        if (image) image->sceneObject().setActive(type == kEquipment);
    }
}

void AniSyntheticView::AniEnd() {
    // Done before the lobby check below, so the button appears even when AniEnd returns early.
    if (engine::Button* exit = btn_exit.get()) exit->sceneObject().setActive(true);
    const auto& reply = AccountManager::Instance().ComplexData;
    // A named local, because `result` is a reference and may be bound to it for the rest of the
    // method. Without a reply the lists are empty, so `isEquip` becomes false and closing leads to
    // the hero merge screen.
    const Complex empty;
    const Complex& result = reply ? reply->body.complex : empty;
    // One gear entry in the returned items is enough to make the whole result count as equipment.
    isEquip = std::any_of(result.backpack.begin(), result.backpack.end(),
                          [](const Backpack& entry) { return entry.type == LobbyUIController::kGearEntry; });
    LobbyUIController* lobby = LobbyUIController::Instance();
    if (!lobby) return;
    if (RewardOnLobbyPanel* panel = lobby->RewardOnLobbyPanel.get()) {
        // The callback holds a Ref instead of `this`, so it does nothing if the view is gone when
        // the panel calls it.
        panel->OpenPanel(result.backpack, result.gold, [self = engine::Ref<AniSyntheticView>(this)] {
            if (AniSyntheticView* view = self.get()) view->CloseView();
        });
    }
    // Outside the panel check, so the consumed items are removed even when there is no panel to
    // show the rewards.
    if (isEquip) {
        lobby->RemoveEquips(result.consumeItem);
    } else {
        lobby->RemoveRoles(result.consumeItem);
    }
}

// Reached from the exit button and from the callback given to the rewards panel. The button is
// hidden again so that the next run of the clip starts without it.
void AniSyntheticView::CloseView() {
    if (engine::Button* exit = btn_exit.get()) exit->sceneObject().setActive(false);
    if (LobbyUIController* lobby = LobbyUIController::Instance())
        lobby->OpenView(isEquip ? ViewType::EquipSyn : ViewType::RoleSyn);
}

}  // namespace game
