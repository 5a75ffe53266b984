/*
 * Builds the pause window in code as a prefab and drives it while the fight stands still. Build
 * creates the object tree, stores its widgets in the PausePanel fields, wires the buttons to its
 * methods and leaves the root and both sub-pages inactive; enabling the root then refreshes the
 * hero picture and the item slots. The statistics and quit pages are children of the root with a
 * scale animation of their own. Tweens run on unscaled time, and leaving the window does its work
 * in the tween's completion callback, so the window is gone before the fight or the game-over
 * window takes over.
 */
#include "battle/ui/PausePanel.h"

#include <cstdio>
#include <vector>

#include "battle/services/IBattleHeroManager.h"
#include "battle/ui/BattleTexts.h"
#include "battle/ui/CardItem.h"
#include "battle/ui/PanelWidgets.h"
#include "battle/ui/UIManager.h"
#include "core/audio/SoundManager.h"
#include "core/common/GameDebug.h"
#include "core/data/BattleTables.h"
#include "core/state/GlabolData.h"
#include "engine/audio/AudioListener.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenShortcuts.h"

namespace game {
namespace {

using namespace panels;
namespace w = engine::widgets;

// Layout, in canvas units of the portrait 1080 x 1920 canvas (centre 0, 0).
constexpr int kCanvasOrder = 11;
constexpr engine::Vec2 kBoxSize{980, 1320};
constexpr engine::Vec2 kTitlePosition{0, 560};
constexpr int kTitleFont = 96;
constexpr engine::Vec2 kMutePosition{390, 560};
constexpr engine::Vec2 kMuteSize{120, 120};
constexpr engine::Vec2 kRolePosition{-320, 310};
constexpr engine::Vec2 kRoleSize{240, 240};
// Slot i of either row sits at x = -110 + 102 * i, so six slots run from -110 to 400. Adding half
// of the 92 slot width, the last one ends at 446, inside the box edge at 490; a seventh would not
// fit.
constexpr float kSlotsLeft = -110;
constexpr float kSlotStep = 102;
constexpr float kWeaponRowY = 380;
constexpr float kBuffRowY = 235;
constexpr engine::Vec2 kSlotSize{92, 92};
constexpr float kSlotStarsY = -58;
constexpr float kSlotStarStep = 18;
constexpr engine::Vec2 kSlotStarSize{18, 18};
constexpr engine::Vec2 kSixStarSize{34, 34};
constexpr engine::Vec2 kMenuButtonSize{680, 150};
constexpr engine::Vec2 kStatPosition{0, -10};
constexpr engine::Vec2 kResumePosition{0, -220};
constexpr engine::Vec2 kQuitPosition{0, -430};
constexpr int kButtonFont = 52;
constexpr engine::Vec2 kTipBoxSize{880, 600};
constexpr engine::Vec2 kTipTextPosition{0, 90};
constexpr engine::Vec2 kTipTextSize{780, 260};
constexpr int kTipFont = 50;
constexpr engine::Vec2 kTipButtonSize{340, 130};
// The two buttons stand at -200 and 200. At 340 wide they leave 60 units between them and end at
// 370, inside the tip box edge at 440.
constexpr float kTipButtonX = 200;
constexpr float kTipButtonY = -180;
constexpr engine::Vec2 kTipClosePosition{390, 250};
constexpr engine::Vec2 kTipCloseSize{90, 90};
constexpr engine::Vec2 kStatBoxSize{1000, 1720};
constexpr engine::Vec2 kStatTitlePosition{0, 760};
// Rows go down from here by kStatRowStep: 560 for the main weapon, 385 for the skill, then 210,
// 35, -140, -315 and -490 for the secondary weapons. The last row ends near -578, above the close
// button, whose top is at -700.
constexpr float kStatFirstRowY = 560;
constexpr float kStatRowStep = 175;
constexpr engine::Vec2 kRowIconPosition{-390, 0};
constexpr engine::Vec2 kRowIconSize{130, 130};
constexpr engine::Vec2 kRowNamePosition{-50, 38};
constexpr engine::Vec2 kRowNameSize{540, 64};
constexpr int kRowNameFont = 44;
constexpr engine::Vec2 kRowSharePosition{330, 38};
constexpr engine::Vec2 kRowShareSize{220, 64};
constexpr int kRowShareFont = 44;
constexpr engine::Vec2 kRowBarPosition{60, -30};
constexpr engine::Vec2 kRowBarSize{760, 40};
constexpr engine::Color kRowBack{0.05f, 0.07f, 0.12f, 0.9f};
constexpr engine::Vec2 kStatClosePosition{0, -760};
constexpr engine::Vec2 kStatCloseSize{420, 120};

// Sound is optional here: without a SoundManager the buttons still do their work silently.
void PlaySound(int id) {
    if (auto* sound = SoundManager::Instance()) sound->PlaySE(id);
}

// The DisplayItem lives on the frame object and gets references to the children made here. Which
// owned item it shows is not decided yet; awake passes the slot number and the kind.
DisplayItem& BuildSlot(const std::string& name, engine::Transform& parent, engine::Vec2 at) {
    engine::Image& frame = Decor(w::image(name, parent, at, kSlotSize, kSlotColor));
    auto& item = frame.sceneObject().addComponent<DisplayItem>();
    engine::Transform& f = frame.transform();
    item.icon = &Decor(w::image("icon", f, {}, kSlotSize, engine::Color::white()));
    engine::SceneObject& group =
        w::object("star", f, {0, kSlotStarsY}, {kSlotStarStep * DisplayItem::kStars, kSlotStarSize.y});
    item.star = &group;
    for (int i = 0; i < DisplayItem::kStars; ++i) {
        // Centres the stars on the group. With five stars, i - 2 runs from -2 to 2 and gives x =
        // -36, -18, 0, 18, 36.
        const float x = kSlotStarStep * (static_cast<float>(i) - (DisplayItem::kStars - 1) / 2.0f);
        item.stars[static_cast<std::size_t>(i)] =
            &Decor(w::image("Star" + std::to_string(i + 1), group.transform(), {x, 0}, kSlotStarSize,
                            engine::Color::white(), "Sprite/star_empty"));
    }
    item.sixStar =
        &Decor(w::image("sixStar", f, {0, kSlotStarsY}, kSixStarSize, kGold, "Sprite/star")).sceneObject();
    // The big star shares its position with the row of small ones, so a new slot starts with the
    // row alone.
    item.sixStar->setActive(false);
    return item;
}

// One row of the statistics page: optional icon, name, share and bar.
struct StatRow {
    engine::SceneObject* root = nullptr;
    // Stays null for a row built with withIcon false.
    engine::Image* icon = nullptr;
    engine::Text* name = nullptr;
    engine::Text* share = nullptr;
    engine::Image* bar = nullptr;
};

// Texts start empty and the bar at zero, so a row is blank until SetRow fills it. The returned
// pointers are a short-lived bundle that BuildStatPage copies into the panel's fields.
StatRow BuildStatRow(const std::string& name, engine::Transform& parent, float y, bool withIcon) {
    StatRow row;
    row.root = &w::object(name, parent, {0, y}, {kStatBoxSize.x, kStatRowStep});
    engine::Transform& r = row.root->transform();
    if (withIcon)
        row.icon = &Decor(w::image("icon", r, kRowIconPosition, kRowIconSize, engine::Color::white()));
    row.name = &Label(
        w::text("name", r, kRowNamePosition, kRowNameSize, "", kRowNameFont, engine::TextAnchor::MiddleLeft));
    row.share = &Label(w::text("dps", r, kRowSharePosition, kRowShareSize, "", kRowShareFont,
                               engine::TextAnchor::MiddleRight, kGold));
    // The bar has to stay a direct child of this back: FillStatistics hides an unused row's bar by
    // switching off the bar's parent.
    engine::Image& back = Decor(w::image("barBg", r, kRowBarPosition, kRowBarSize, kRowBack));
    row.bar = &Decor(
        w::image("bar", back.transform(), {}, kRowBarSize, engine::Color::white(), PausePanel::kGreenBar));
    // A filled image is cut to its fill amount, so a share of 0.25 shows a quarter of the bar
    // without changing its size.
    row.bar->setType(engine::ImageType::Filled);
    row.bar->setFillMethod(engine::FillMethod::Horizontal);
    row.bar->setFillAmount(0);
    return row;
}

// Makes the page with one main weapon row, one skill row and kSecondaryRows rows for the other
// weapons. Names, shares and bars are not set here, since the damage is known only during a fight.
void BuildStatPage(PausePanel& panel, engine::Transform& root) {
    engine::SceneObject& page = w::fullScreen("statPanel", root);
    engine::Image& shade = w::image("Shade", page.transform(), {}, {}, kShade);
    static_cast<engine::RectTransform&>(shade.transform()).stretchToParent();
    engine::Image& box = w::image("bg", page.transform(), {}, kStatBoxSize, kBoxColor);
    engine::Transform& b = box.transform();
    Label(w::text("Title", b, kStatTitlePosition, {900, 110}, BattleTexts::Get("ui_damage"), kTitleFont,
                  engine::TextAnchor::MiddleCenter, kGold));
    // Built without an icon because the hero's picture takes that place; the skill row below puts
    // a text label there instead.
    StatRow main = BuildStatRow("RoleWeapon", b, kStatFirstRowY, false);
    panel.statPanelRoleIcon = &Decor(
        w::image("roleIcon", main.root->transform(), kRowIconPosition, kRowIconSize, engine::Color::white()));
    panel.statRoleWeaponName = main.name;
    panel.statRoleWeaponDPS = main.share;
    panel.statRoleWeaponBar = main.bar;
    StatRow skill = BuildStatRow("skillTrans", b, kStatFirstRowY - kStatRowStep, false);
    Label(w::text("label", skill.root->transform(), kRowIconPosition, kRowIconSize,
                  BattleTexts::Get("ui_skill"), kRowNameFont, engine::TextAnchor::MiddleCenter, kGold));
    // The whole row is kept, not just its texts, so that FillStatistics can hide it for
    // kNoSkillHero.
    panel.skillTrans = skill.root;
    panel.statRoleSkillName = skill.name;
    panel.statRoleSkillDPS = skill.share;
    panel.statRoleSkillBar = skill.bar;
    for (int i = 0; i < PausePanel::kSecondaryRows; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // The offset of 2 skips the main weapon and skill rows, so i = 0 lands at 560 - 350 = 210.
        StatRow row = BuildStatRow("Weapon" + std::to_string(i), b,
                                   kStatFirstRowY - kStatRowStep * static_cast<float>(i + 2), true);
        panel.statWeaponIcon[k] = row.icon;
        panel.statWeaponName[k] = row.name;
        panel.statWeaponDPS[k] = row.share;
        panel.statWeaponBar[k] = row.bar;
    }
    panel.closestatPanelBtn = &LabelledButton("closestatPanelBtn", b, kStatClosePosition, kStatCloseSize,
                                              kGreyButton, BattleTexts::Get("ui_close"), kButtonFont);
    page.setActive(false);
    panel.statPanel = &page;
}

// Makes the confirmation that stands between the quit button of the main box and OnQuit. Its texts
// are fixed at build time, so opening it needs no filling step.
void BuildQuitTip(PausePanel& panel, engine::Transform& root) {
    engine::SceneObject& tip = w::fullScreen("tipPanel", root);
    engine::Image& shade = w::image("Shade", tip.transform(), {}, {}, kShade);
    static_cast<engine::RectTransform&>(shade.transform()).stretchToParent();
    engine::Image& box = w::image("bg", tip.transform(), {}, kTipBoxSize, kBoxColor);
    engine::Transform& b = box.transform();
    engine::Text& text =
        Label(w::text("Text", b, kTipTextPosition, kTipTextSize, BattleTexts::Get("ui_quit_confirm"),
                      kTipFont, engine::TextAnchor::MiddleCenter, kSoftWhite));
    text.setWrap(true);
    panel.quitBtn = &LabelledButton("quitBtn", b, {-kTipButtonX, kTipButtonY}, kTipButtonSize, kRedButton,
                                    BattleTexts::Get("ui_quit"), kButtonFont);
    panel.resumeBtn = &LabelledButton("resumeBtn", b, {kTipButtonX, kTipButtonY}, kTipButtonSize,
                                      kGreenButton, BattleTexts::Get("ui_resume"), kButtonFont);
    panel.closeTipBtn =
        &LabelledButton("closeTipBtn", b, kTipClosePosition, kTipCloseSize, kGreyButton, "X", kButtonFont);
    tip.setActive(false);
    panel.tipPanel = &tip;
}

// Creates the root, then the main box, then the two sub-pages, and connects the listeners last,
// because these go through button fields that the earlier steps set.
engine::SceneObject& Build(engine::Transform* parent) {
    engine::SceneObject& root = PanelRoot(PausePanel::kRootName, parent, kCanvasOrder);
    auto& panel = root.addComponent<PausePanel>();
    engine::Image& box = w::image("bg", root.transform(), {}, kBoxSize, kBoxColor);
    engine::Transform& b = box.transform();
    Label(w::text("Title", b, kTitlePosition, {700, 120}, BattleTexts::Get("ui_paused"), kTitleFont,
                  engine::TextAnchor::MiddleCenter, kGold));
    engine::Button& mute = w::button("muteBtn", b, kMutePosition, kMuteSize, kGreyButton);
    Decor(w::image("icon", mute.transform(), {}, kMuteSize, engine::Color::white(), PausePanel::kSoundOn));
    panel.muteBtn = &mute;
    panel.roleIcon = &Decor(w::image("roleIcon", b, kRolePosition, kRoleSize, engine::Color::white()));
    panel.roleIcon->setPreserveAspect(true);
    for (int i = 0; i < PausePanel::kSlots; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const float x = kSlotsLeft + kSlotStep * static_cast<float>(i);
        // Index i addresses the same column in both arrays; awake later hands that index to the
        // weapon item and the buff item alike.
        panel.weaponItems[k] = &BuildSlot("Weapon" + std::to_string(i), b, {x, kWeaponRowY});
        panel.propItems[k] = &BuildSlot("Buff" + std::to_string(i), b, {x, kBuffRowY});
    }
    panel.statBtn = &LabelledButton("statBtn", b, kStatPosition, kMenuButtonSize, kBlueButton,
                                    BattleTexts::Get("ui_statistics"), kButtonFont);
    panel.okBtn = &LabelledButton("okBtn", b, kResumePosition, kMenuButtonSize, kGreenButton,
                                  BattleTexts::Get("ui_resume"), kButtonFont);
    panel.lobbyBtn = &LabelledButton("lobbyBtn", b, kQuitPosition, kMenuButtonSize, kRedButton,
                                     BattleTexts::Get("ui_quit"), kButtonFont);
    BuildStatPage(panel, root.transform());
    BuildQuitTip(panel, root.transform());

    // The listeners hold a plain pointer to the panel. The buttons are descendants of the object
    // that carries the panel, so they belong to the same tree.
    PausePanel* self = &panel;
    panel.okBtn->onClick().addListener([self] { self->OnResume(); });
    panel.lobbyBtn->onClick().addListener([self] { self->OnOpenQuitTip(); });
    panel.statBtn->onClick().addListener([self] { self->OnOpenStatistics(); });
    panel.muteBtn->onClick().addListener([self] { self->OnMute(); });
    panel.closestatPanelBtn->onClick().addListener([self] { self->OnCloseStatistics(); });
    panel.closeTipBtn->onClick().addListener([self] { self->OnCloseQuitTip(); });
    // Both the X and the resume button of the tip merely dismiss it. The pause window stays open,
    // and the fight goes on only through okBtn.
    panel.resumeBtn->onClick().addListener([self] { self->OnCloseQuitTip(); });
    panel.quitBtn->onClick().addListener([self] { self->OnQuit(); });
    root.setActive(false);
    return root;
}

// Fills one statistics row; null widgets are skipped one by one. The largest share gets the yellow
// bar, and green is set otherwise, so the colour from an earlier filling does not stay behind.
void SetRow(engine::Text* name, engine::Text* share, engine::Image* bar, const std::string& title, int damage,
            int total, bool largest) {
    if (name) name->setText(title);
    if (share) share->setText(PausePanel::ShareText(damage, total));
    if (bar) {
        // Without damage the total is 0, and the test keeps the bar empty instead of dividing by
        // zero. With 30 of 120 the fill is 0.25.
        bar->setFillAmount(total > 0 ? static_cast<float>(damage) / static_cast<float>(total) : 0);
        bar->setSprite(largest ? PausePanel::kYellowBar : PausePanel::kGreenBar);
    }
}

// An id that is not in the table ends as an empty name, not as an error.
std::string WeaponName(const std::string& weaponId) {
    const auto* row = static_weapon_attribute::Find(PausePanel::GetWeaponOrderID(weaponId));
    return row ? row->EnglishName : std::string();
}

}  // namespace

void PausePanel::RegisterPrefab() {
    engine::Prefabs::add(kPrefabPath, Build);
}

int PausePanel::GetWeaponOrderID(const std::string& weaponId) {
    if (!static_weapon_attribute::Tables) return 0;
    const int rows = static_cast<int>(static_weapon_attribute::Tables->size());
    // Tries the keys 1 up to the row count, so it relies on the table being numbered from 1
    // without gaps; a row with a higher key would not be found. Starting at 1 leaves 0 free to
    // mean not found, which is also the answer while the table is not loaded.
    for (int key = 1; key <= rows; ++key) {
        const auto* row = static_weapon_attribute::Find(key);
        if (row && row->WeaponId == weaponId) return key;
    }
    return 0;
}

std::string PausePanel::ShareText(int damage, int total) {
    // The cast comes before the division, since two ints would divide to 0 for any partial share.
    // 1 of 3 becomes 33.33%. Even INT_MAX over 1 prints in 16 characters, well within the buffer.
    const double share = total > 0 ? static_cast<double>(damage) / total * 100 : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%.2f%%", share);
    return text;
}

// Ties each slot to its position and to weapons or buffs. This has to precede RefreshView, which
// onEnable calls for the same items.
void PausePanel::awake() {
    isMute = false;
    for (int i = 0; i < kSlots; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (auto* slot = weaponItems[k].get()) slot->InitData(i, DisplayItem::kWeapons);
        if (auto* slot = propItems[k].get()) slot->InitData(i, DisplayItem::kBuffs);
    }
}

// Runs at each showing, so weapons, buffs and stars gained since the last pause appear. The
// joystick hidden here is brought back by OnResume.
void PausePanel::onEnable() {
    if (auto* ui = UIManager::Instance()) ui->ControlJoystickShow(false);
    ShowHeroPicture();
    RefreshSlots();
}

// The panel is built with the battle scene, before the hero is made: the picture is set when it is shown.
void PausePanel::ShowHeroPicture() {
    const auto* hero = IBattleHeroManager::Instance();
    // The zeros are fixed text and not padding: hero 3 gives Icons/C003, hero 12 would give
    // Icons/C0012. Without a hero manager the id is 0.
    const std::string picture = "Icons/C00" + std::to_string(hero ? hero->CurHeroID() : 0);
    if (auto* image = roleIcon.get()) image->setSprite(picture);
    if (auto* image = statPanelRoleIcon.get()) image->setSprite(picture);
}

void PausePanel::RefreshSlots() {
    for (int i = 0; i < kSlots; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (auto* slot = weaponItems[k].get()) slot->RefreshView();
        if (auto* slot = propItems[k].get()) slot->RefreshView();
    }
}

// Common exit of OnResume and OnQuit. The step passed in runs after the shrink ends. The root is
// left at scale zero, and onEnable does not set it back.
void PausePanel::ShrinkThen(std::function<void()> then) {
    engine::tween::scale(transform(), 0.0f, kPopSeconds).setUnscaled().onComplete(std::move(then));
}

void PausePanel::OnResume() {
    PlaySound(kPressSound);
    ShrinkThen([this] {
        sceneObject().setActive(false);
        // Restores the game's own speed setting instead of 1, and not before the window has gone,
        // so the fight does not move behind a closing window.
        engine::Time::setTimeScale(GlabolData::GameTimeScale);
        if (auto* ui = UIManager::Instance()) ui->ControlJoystickShow(true);
    });
}

// Switches the sound by enabling or disabling the listener on the main camera, not by changing
// volumes. The flag and the icon change even when no camera is found.
void PausePanel::OnMute() {
    PlaySound(kPressSound);
    isMute = !isMute;
    if (engine::SceneObject* camera = engine::SceneManager::find("Main Camera")) {
        auto* listener = camera->getComponent<engine::AudioListener>();
        if (!listener) listener = &camera->addComponent<engine::AudioListener>();
        listener->setEnabled(!isMute);
    }
    engine::Button* button = muteBtn.get();
    // The icon is found by position, as the button's first child, so nothing may be put before it.
    // A button without children leaves the picture unchanged.
    engine::Transform* icon =
        button && button->transform().childCount() > 0 ? button->transform().child(0) : nullptr;
    if (auto* image = icon ? icon->sceneObject().getComponent<engine::Image>() : nullptr)
        image->setSprite(isMute ? kSoundOff : kSoundOn);
}

// Pops the page up from nothing and fills the rows when the tween ends. The figures are a snapshot
// taken at that moment.
void PausePanel::OnOpenStatistics() {
    PlaySound(kPressSound);
    engine::SceneObject* page = statPanel.get();
    if (!page) return;
    // Scale zero has to be set before activating, or the page would show at its old size before
    // the tween starts.
    page->transform().setLocalScale({});
    page->setActive(true);
    engine::tween::scale(page->transform(), 1.0f, kPopSeconds).setUnscaled().onComplete([this] {
        FillStatistics();
    });
}

void PausePanel::OnCloseStatistics() {
    PlaySound(kCloseSound);
    engine::SceneObject* page = statPanel.get();
    if (!page) return;
    // The callback holds a Ref instead of the raw pointer, so a page destroyed during the tween is
    // skipped.
    const engine::Ref<engine::SceneObject> pageRef(page);
    engine::tween::scale(page->transform(), 0.0f, kPopSeconds).setUnscaled().onComplete([pageRef] {
        if (auto* p = pageRef.get()) p->setActive(false);
    });
}

// Two passes over the hero's weapons: the first finds the total and the largest entry, which each
// share and bar colour depends on; the second writes the rows.
void PausePanel::FillStatistics() {
    const auto* hero = IBattleHeroManager::Instance();
    if (!hero) return;
    const std::vector<LvupItem>& weapons = hero->HeroWeapons;
    // The largest share: the skill, or the last weapon at or above the largest so far.
    int largest = -1;
    int largestDamage = hero->SkillTotalDmg;
    int total = hero->SkillTotalDmg;
    for (std::size_t i = 0; i < weapons.size(); ++i) {
        total += weapons[i].TotalDmg;
        // At or above means that a later weapon wins a tie, and the skill, index -1, stays largest
        // only when it beats each weapon. With skill 100 and weapons 100, 50, 100 the total is 350
        // and weapon 2 gets the yellow bar.
        if (weapons[i].TotalDmg >= largestDamage) {
            largest = static_cast<int>(i);
            largestDamage = weapons[i].TotalDmg;
        }
    }
    const bool showSkill = "C00" + std::to_string(hero->CurHeroID()) != kNoSkillHero;
    panels::SetShown(skillTrans, showSkill);
    if (showSkill) {
        SetRow(statRoleSkillName.get(), statRoleSkillDPS.get(), statRoleSkillBar.get(),
               WeaponName(hero->SkillWeaponId), hero->SkillTotalDmg, total, largest == -1);
    }
    // Counts used secondary rows separately from i, because a weapon with a J id goes to the main
    // row and takes none of them.
    std::size_t row = 0;
    for (std::size_t i = 0; i < weapons.size(); ++i) {
        const LvupItem& weapon = weapons[i];
        const bool isLargest = largest == static_cast<int>(i);
        if (!weapon.WeaponID.empty() && weapon.WeaponID.front() == 'J') {
            SetRow(statRoleWeaponName.get(), statRoleWeaponDPS.get(), statRoleWeaponBar.get(),
                   WeaponName(weapon.WeaponID), weapon.TotalDmg, total, isLargest);
            continue;
        }
        // Five rows hold every secondary weapon a hero can own; more would be a data fault.
        if (row >= kSecondaryRows) {
            GameDebug::LogError("pause statistics: no row left for " + weapon.WeaponID);
            continue;
        }
        if (auto* icon = statWeaponIcon[row].get()) {
            icon->setSprite(CardItem::IconPath(weapon.WeaponID, weapon.Lv));
            // An earlier filling may have left this icon transparent, so full opacity is set again
            // together with the sprite.
            icon->setColor(engine::Color::white());
        }
        SetRow(statWeaponName[row].get(), statWeaponDPS[row].get(), statWeaponBar[row].get(),
               WeaponName(weapon.WeaponID), weapon.TotalDmg, total, isLargest);
        // An empty row shows no bar; a filled one shows its back again.
        if (auto* bar = statWeaponBar[row].get()) bar->transform().parent()->sceneObject().setActive(true);
        if (auto* bar = statWeaponBar[row].get())
            GameDebug::LogShowy("statWeaponBar[" + std::to_string(row) +
                                "].fillAmount : " + std::to_string(bar->fillAmount()));
        ++row;
    }
    // Goes on from the first unused row and clears what an earlier filling wrote. With three
    // secondary weapons, rows 3 and 4 are blanked.
    for (; row < kSecondaryRows; ++row) {
        if (auto* icon = statWeaponIcon[row].get()) {
            icon->setSprite(std::shared_ptr<const engine::Sprite>());
            icon->setColor(engine::Color::white().withAlpha(0));
        }
        if (auto* text = statWeaponName[row].get()) text->setText("");
        if (auto* text = statWeaponDPS[row].get()) text->setText("");
        if (auto* bar = statWeaponBar[row].get()) {
            bar->setFillAmount(0);
            bar->transform().parent()->sceneObject().setActive(false);
        }
    }
}

// Unlike the statistics page, nothing follows the tween, as the text and buttons are already
// complete.
void PausePanel::OnOpenQuitTip() {
    PlaySound(kPressSound);
    engine::SceneObject* tip = tipPanel.get();
    if (!tip) return;
    tip->transform().setLocalScale({});
    tip->setActive(true);
    engine::tween::scale(tip->transform(), 1.0f, kPopSeconds).setUnscaled();
}

// Hides the tip at once, without a tween; the next opening sets its scale to zero anyway.
void PausePanel::OnCloseQuitTip() {
    PlaySound(kCloseSound);
    panels::SetShown(tipPanel, false);
}

void PausePanel::OnQuit() {
    PlaySound(kPressSound);
    ShrinkThen([this] {
        sceneObject().setActive(false);
        // The tip is a child of the root and would otherwise still be active, covering the window,
        // at the next pause.
        panels::SetShown(tipPanel, false);
        if (auto* ui = UIManager::Instance()) ui->CallGameOverWindow();
    });
}

}  // namespace game
