/*
 * Draws one hero's details and turns taps on its buttons into requests, then brings the card, the
 * shared PlayerData and the hero list into line. Both OpenPanel overloads go through ShowCard,
 * which stores the card in OpenRole, and end in refreshView, which fills the texts and stores the
 * next level's costs for CanPayNextLevel. The two upgrade handlers take their guard, send
 * ItemUpgrade, apply the reply to the card and the bottle count, and finish in AfterUpgrade. The
 * panel is hidden rather than destroyed and can be opened for another card meanwhile, so a reply
 * checks the item id again before it changes the card.
 */
#include "lobby/gear/RoleInfoPanel.h"

#include <array>
#include <string>

#include "account/AccountManager.h"
#include "core/audio/SoundManager.h"
#include "core/common/GameDebug.h"
#include "core/data/BattleTables.h"
#include "core/data/LobbyTables.h"
#include "core/state/PlayerData.h"
#include "core/state/UIConst.h"
#include "engine/res/Preferences.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Widgets.h"
#include "lobby/gear/CardLook.h"
#include "lobby/gear/DemotionPanel.h"
#include "lobby/gear/DetailPanelLook.h"
#include "lobby/gear/EquipInfoPanel.h"
#include "lobby/gear/RoleItem.h"
#include "lobby/gear/RoleView.h"
#include "lobby/shell/BuyTipPanel.h"
#include "lobby/shell/GuideManager.h"
#include "lobby/shell/GuideMask.h"
#include "lobby/shell/LobbyScreens.h"
#include "lobby/shell/LobbyText.h"
#include "lobby/shell/LobbyUIController.h"
#include "lobby/shell/RewardOnLobbyPanel.h"
#include "lobby/shop/ShopView.h"

namespace game {
namespace {

namespace w = engine::widgets;

constexpr const char* kGuide = "guide_character";
constexpr int kGuideOpened = 6;
constexpr int kGuideUpgraded = 7;
constexpr int kGuideUsed = 8;
// This and kByLevel are arguments of SortEquipOrRole. kByLevel is also compared with the view's
// sortIndex, so it has to stay the number the view stores for that order.
constexpr int kRoleList = 2;
constexpr int kByLevel = 1;

// The attack and health row, then the main weapon's row.
constexpr float kStatsY = DetailPanelLook::kStatsTopY - 20;
constexpr float kAtkX = -100;
constexpr float kHpX = 120;
// With the attack sign at -100 the text is centred at 140, and its left edge is 140 - 200 = -60,
// so a change of the text's width needs a change here too. The 400-wide boxes of the two columns
// overlap; left alignment and short numbers keep the texts apart.
constexpr float kStatTextOffset = 240;          // the text starts 40 right of its sign
constexpr engine::Vec2 kStatTextSize{400, 56};  // left-aligned from 200 left of its centre
constexpr engine::Vec2 kWeaponIconPosition{-390, 190};
constexpr engine::Vec2 kWeaponIconSize{84, 84};
constexpr engine::Vec2 kWeaponNamePosition{40, 220};
constexpr engine::Vec2 kWeaponInfoPosition{40, 165};
constexpr engine::Vec2 kWeaponTextSize{740, 54};
constexpr int kWeaponInfoFontSize = 30;

constexpr const char* kAttackSign = "Icons/W003A";
constexpr const char* kHealthSign = "Sprite/item_hero";
constexpr const char* kBottleSprite = "Sprite/item_exp_bottle";

engine::Text& InfoText(const char* name, engine::Transform& body, engine::Vec2 position, engine::Vec2 size,
                       int fontSize, engine::Color color) {
    engine::Text& text =
        w::text(name, body, position, size, "", fontSize, engine::TextAnchor::MiddleLeft, color);
    // Labels take no touches, so they can't cover whatever lies under them.
    text.setRaycastTarget(false);
    return text;
}

void Sign(const char* name, engine::Transform& body, engine::Vec2 position, const char* sprite) {
    w::image(name, body, position, DetailPanelLook::kSignSize, engine::Color::white(), sprite)
        .setRaycastTarget(false);
}

// Builds the template: the shared layout comes first because its body is the parent of the rows
// added here, and its parts are stored both through TakeParts and in this panel's own references.
engine::SceneObject& Build(engine::Transform* parent) {
    engine::SceneObject& root = LobbyScreens::Panel(parent, RoleInfoPanel::kRootName);
    auto& panel = root.addComponent<RoleInfoPanel>();
    const DetailPanelParts parts = DetailPanelLook::Build(
        root, {"img_roleBg", "img_roleIcon", "text_roleName", "text_quality", "ui_hero_info", kBottleSprite});
    engine::Transform& body = *parts.body;
    panel.TakeParts(parts);
    panel.img_roleBg = parts.frame;
    panel.img_roleIcon = parts.icon;
    panel.text_roleName = parts.name;
    panel.text_quality = parts.quality;
    // The first child of the use button is its label. A button without children is accepted, but a
    // first child has to carry a Text.
    if (engine::Transform* label = parts.btn_use->transform().child(0))
        label->getComponent<engine::Text>()->setText(LobbyText::Get("ui_use"));

    Sign("img_atk", body, {kAtkX, kStatsY}, kAttackSign);
    panel.text_atk = &InfoText("text_atk", body, {kAtkX + kStatTextOffset, kStatsY}, kStatTextSize,
                               DetailPanelLook::kInfoFontSize, engine::Color::white());
    Sign("img_hp", body, {kHpX, kStatsY}, kHealthSign);
    panel.text_hp = &InfoText("text_hp", body, {kHpX + kStatTextOffset, kStatsY}, kStatTextSize,
                              DetailPanelLook::kInfoFontSize, engine::Color::white());
    panel.img_weaponIcon =
        &w::image("img_weaponIcon", body, kWeaponIconPosition, kWeaponIconSize, engine::Color::white());
    panel.img_weaponIcon->setRaycastTarget(false);
    panel.text_weaponSkillName = &InfoText("text_weaponSkillName", body, kWeaponNamePosition, kWeaponTextSize,
                                           DetailPanelLook::kInfoFontSize, engine::Color::white());
    panel.text_weaponSkillInfo = &InfoText("text_weaponSkillInfo", body, kWeaponInfoPosition, kWeaponTextSize,
                                           kWeaponInfoFontSize, DetailPanelLook::kMutedColor);
    return root;
}

// Looked up afresh at each use and null when the lobby or its view is absent, so callers test the
// result.
RoleView* View() {
    LobbyUIController* lobby = LobbyUIController::Instance();
    return lobby ? lobby->RoleView.get() : nullptr;
}

void RefreshTopBar() {
    if (LobbyUIController* lobby = LobbyUIController::Instance()) lobby->RefreshTopInfo();
}

// Compares the card object, not the item id, so another card showing the same hero doesn't count
// as in use. RoleItem has two bases, and the cast selects the IRoleCard part that PlayerData
// points to.
bool IsHeroInUse(const RoleItem& card) {
    return PlayerData::NowUseRoleItem.get() == static_cast<const IRoleCard*>(&card);
}

}  // namespace

void RoleInfoPanel::RegisterPrefab() {
    engine::Prefabs::add(kPrefabPath, Build);
}

// The part common to both modes. OpenRole is set here, so this has to run before refreshView,
// which returns at once without a card. Frame and picture are taken from the card's own images, so
// the panel shows what the card shows.
void RoleInfoPanel::ShowCard(RoleItem& card) {
    OpenRole = &card;
    sceneObject().setActive(true);
    if (auto* band = img_qualityBg.get()) {
        const engine::Color tint = UIConst::GetQualityColor(static_cast<int>(card.QualityType()));
        // Takes the colour of the quality but keeps the band's own alpha, so the template decides
        // how transparent it is.
        band->setColor({tint.r, tint.g, tint.b, band->color().a});
    }
    if (auto* frame = img_roleBg.get(); frame && card.img_iconBg) frame->setSprite(card.img_iconBg->sprite());
    if (auto* icon = img_roleIcon.get(); icon && card.img_icon) icon->setSprite(card.img_icon->sprite());
    if (auto* close = btn_close.get()) {
        // The panel is reused, so without this each opening would add one more listener and a
        // single tap would close it, with its sound, several times.
        close->onClick().removeAllListeners();
        close->onClick().addListener([this] { ClosePanel(); });
    }
}

void RoleInfoPanel::OpenPanel(RoleItem& roleItem) {
    // The panel may still be open with effects running for the card before.
    StopFxs();
    if (GuideMask* mask = GuideMask::Self()) mask->Close();
    if (engine::Transform* box = transform().child(LobbyScreens::kBodyIndex))
        LobbyUIController::PopupAni(*box, [] { GuideManager::GuideStepAction(kGuide, kGuideOpened); });
    ShowCard(roleItem);
    // The first flag holds for a hero not in use, the second for one above level 1. A spare hero
    // at level 5 gives true and true; the hero in use at level 1 gives false and false.
    DetailPanelLook::ShowLevelButtons(*this, !IsHeroInUse(roleItem), roleItem.Level() > 1);
    // The guards belong to the panel, not to the card, so a request sent for another hero still
    // blocks the button here. After an error dialog closed without a retry no reply comes to
    // enable the button; InFlight() is then false, and this line does it on the next opening.
    if (engine::Button* b = btn_upgrade.get()) b->setInteractable(!upgradeGuard_.InFlight());
    if (engine::Button* b = btn_OCUpgrade.get()) b->setInteractable(!maxUpgradeGuard_.InFlight());
    DetailPanelLook::BindLevelButtons(*this);
    refreshView();
}

// Buy mode skips the popup animation and the guide step and binds only the purchase. A product row
// that isn't found is logged and its price shown as 0.
void RoleInfoPanel::OpenPanel(RoleItem& roleItem, int orderId) {
    shopItemOrderId = orderId;
    StopFxs();
    DetailPanelLook::ShowBuyButtonOnly(*this);
    ShowCard(roleItem);
    const static_product_data* product = static_product_data::GetTable(orderId, false);
    if (!product) GameDebug::LogError("RoleInfoPanel: no static_product_data row " + std::to_string(orderId));
    if (engine::Button* buy = btn_buy.get()) {
        // The price is the button's second child; when it is missing, ShowPrice gets null.
        engine::Transform* price = buy->transform().child(1);
        DetailPanelLook::ShowPrice(price ? price->getComponent<engine::Text>() : nullptr,
                                   product ? product->CostNum : 0);
        buy->setInteractable(!buyGuard_.InFlight());
    }
    // The listener holds a Ref and tests it, so a press does nothing once the panel is gone.
    DetailPanelLook::BindPress(btn_buy, [self = engine::Ref<RoleInfoPanel>(this)] {
        if (self) self->btnBuyEvent();
    });
    refreshView();
}

// OpenRole is left set, so a reply that arrives after closing still finds the card and updates it.
void RoleInfoPanel::ClosePanel() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(DetailPanelLook::kCloseSound);
    StopFxs();
    sceneObject().setActive(false);
}

// Redraws everything from the open card and the player's totals. It also rewrites needCoin and
// needExpBottle, so it has to run after each change of level, or the next tap would be tested
// against the old price.
void RoleInfoPanel::refreshView() {
    RoleItem* card = OpenRole.get();
    if (!card) return;
    const static_character_attribute* tab = card->Tab();
    const static_upgrade_data* tabUpgrade = card->TabUpgrade();
    if (auto* t = text_roleName.get()) t->setText(tab ? LobbyText::Get(tab->Name) : std::string());
    if (auto* t = text_atk.get()) t->setText("+" + std::to_string(card->Dph()));
    if (auto* t = text_hp.get()) t->setText("+" + std::to_string(card->HP()));
    const static_weapon_attribute* weapon = static_weapon_attribute::GetTable(card->WeaponId(), false);
    if (auto* t = text_weaponSkillName.get()) t->setText(weapon ? weapon->EnglishName : std::string());
    if (auto* t = text_weaponSkillInfo.get()) t->setText(weapon ? weapon->Skill : std::string());
    // A WeaponId of W003 gives "Icons/W003A", the same sprite as the attack sign.
    if (auto* icon = img_weaponIcon.get(); icon && weapon) icon->setSprite("Icons/" + weapon->WeaponId + "A");
    if (auto* t = text_quality.get())
        t->setText(tabUpgrade ? LobbyText::Get(tabUpgrade->QualityDesc) : std::string());
    if (auto* t = text_Level.get()) t->setText(DetailPanelLook::LevelText(card->Level(), card->MaxLevel()));
    const int quality = static_cast<int>(card->QualityType());
    CardLook::ShowGradeBadge(trans_quaImg.get(), text_quaUp.get(), quality);
    std::array<engine::Image*, DetailPanelLook::kSkillSlots> slots{};
    // Bounded by both lengths: when Skills is shorter, the remaining slots stay null.
    for (std::size_t k = 0; k < slots.size() && k < Skills.size(); ++k) slots[k] = Skills[k].get();
    // A slot is shown when the row names a skill; its text is the card's skill of that colour.
    const GradeSkillColumns named = tab ? GradeSkillColumns{tab->GreenSkill, tab->BlueSkill, tab->PurpleSkill,
                                                            tab->GoldSkill, tab->RedSkill}
                                        : GradeSkillColumns{};
    DetailPanelLook::ShowSkills(slots,
                                {named.Green ? card->GreenSkillId() : 0, named.Blue ? card->BlueSkillId() : 0,
                                 named.Purple ? card->PurpleSkillId() : 0,
                                 named.Gold ? card->GoldSkillId() : 0, named.Red ? card->RedSkillId() : 0},
                                quality);

    // The row of the current level holds the price of leaving it: a hero at level 4 reads row 4 to
    // reach 5. Without a row both costs are 0 and CanPayNextLevel passes, so the level cap is
    // tested apart from the price.
    const LevelCostRow* cost =
        static_character_upgrade::Tables ? static_character_upgrade::Tables->find(card->Level()) : nullptr;
    needCoin = cost ? cost->Gold : 0;
    needExpBottle = cost ? cost->Amount : 0;
    if (auto* t = text_needCoin.get())
        t->setText(DetailPanelLook::CostText(PlayerData::Coin, needCoin, true));
    if (auto* t = text_needDrawings.get())
        t->setText(DetailPanelLook::CostText(PlayerData::PropsData.ExpBottle, needExpBottle, false));
}

// Uses the costs the last refreshView stored. Both have to be covered, and an exact amount is
// enough: with 500 coins for a price of 500 but 3 bottles for a price of 4, the answer is false.
bool RoleInfoPanel::CanPayNextLevel() const {
    return PlayerData::Coin >= needCoin && PlayerData::PropsData.ExpBottle >= needExpBottle;
}

// Switches the hero locally right after sending, without waiting for a reply. The old hero is
// handled first, through NowUseRoleItemId and NowUseRoleItem, because both are overwritten further
// down.
void RoleInfoPanel::btnUseEvent() {
    RoleItem* card = OpenRole.get();
    if (!card) return;
    GuideManager::GuideStepAction(kGuide, kGuideUsed);
    AccountManager::Instance().ChangeCharacter(card->ItemId(), nullptr);
    // The inventory says which hero is in use, as the server now does.
    EquipInfoPanel::SetStatus(PlayerData::NowUseRoleItemId, EquipInfoPanel::kGearStatusOff);
    // Set after the old hero's status is cleared: if the card is already the hero in use, both
    // calls hit the same item and it has to end as on.
    EquipInfoPanel::SetStatus(card->ItemId(), EquipInfoPanel::kGearStatusOn);
    // PlayerData holds the hero as an IRoleCard, so the cast finds out whether it is a card widget
    // that can move back to the list. The same card is left out, as it goes to the pool below.
    if (auto* previous = dynamic_cast<RoleItem*>(PlayerData::NowUseRoleItem.get());
        previous && previous != card)
        previous->SetInBack();
    PlayerData::NowUseRoleItem = card;
    PlayerData::NowUseRoleItemId = card->ItemId();
    PlayerData::NowUseRoleCharId = card->CharId();
    engine::Preferences::instance().setInt(kHeroPreference, card->OrderId());
    card->SetInPool();
    // The view and the attribute data are refreshed only after PlayerData names the new hero,
    // since they are meant to show that one.
    if (RoleView* view = View()) {
        view->RefreshShowRole();
        view->RefreshRoleInfos();
        view->PlayFxs();
    }
    ClosePanel();
    PlayerData::UpdataAttributeData();
    // SetInBack put the previous hero at the top of the list; sorting moves it to its place in the
    // current order, or by level when there is no view.
    if (LobbyUIController* lobby = LobbyUIController::Instance())
        lobby->SortEquipOrRole(View() ? View()->sortIndex : kByLevel, kRoleList);
}

void RoleInfoPanel::btnUpgradeEvent() {
    RoleItem* card = OpenRole.get();
    if (!card || card->Level() + 1 > card->MaxLevel()) return;
    // Tested before the guard is taken, so a tap that can't be paid never leaves the button busy.
    // Coins and bottles are logged separately, and both logs appear when both are short.
    if (!CanPayNextLevel()) {
        if (PlayerData::Coin < needCoin) GameDebug::LogError(kCoinsShortLog);
        if (PlayerData::PropsData.ExpBottle < needExpBottle) GameDebug::LogError(kBottlesShortLog);
        return;
    }
    if (!upgradeGuard_.Begin()) return;
    if (engine::Button* b = btn_upgrade.get()) b->setInteractable(false);
    // Level and id are copied now, because by the time of the reply the panel may show another
    // card.
    const int levelBefore = card->Level();
    const int itemId = card->ItemId();
    AccountManager::Instance().ItemUpgrade(
        itemId, kOneLevel, [self = engine::Ref<RoleInfoPanel>(this), itemId, levelBefore] {
            if (!self) return;
            GuideManager::GuideStepAction(kGuide, kGuideUpgraded);
            RoleItem* shown = self->OpenRole.get();
            const auto& reply = AccountManager::Instance().ItemUpgradeData;
            // Stays null when there is no reply data or the hero isn't in it, and then neither the
            // level nor the bottles change.
            const Backpack* entry = nullptr;
            if (reply)
                for (const Backpack& e : reply->body.backpack)
                    if (e.id == itemId) entry = &e;
            // A refused upgrade answers without the hero: nothing was spent or gained.
            if (shown && shown->ItemId() == itemId && entry && entry->lv > levelBefore) {
                shown->UpGradeLevel(entry->lv);
                // Has to come before AfterUpgrade, whose refreshView replaces needExpBottle with
                // the following level's cost. If level 4 costs 10 bottles and level 5 costs 12,
                // charging afterwards would take 12 for the step from 4 to 5.
                PlayerData::PropsData.changeExpBottle(-self->needExpBottle);
            }
            self->AfterUpgrade(levelBefore);
            self->upgradeGuard_.End();
            if (engine::Button* b = self->btn_upgrade.get()) b->setInteractable(true);
        });
}

void RoleInfoPanel::btnOCUpgradeEvent() {
    RoleItem* card = OpenRole.get();
    // Begin() stands last because it marks the request as out: it is reached only when the hero is
    // below the cap and the next level can be paid. Only that one level is tested here; how far
    // the hero rises comes from the reply.
    if (!card || card->Level() >= card->MaxLevel() || !CanPayNextLevel() || !maxUpgradeGuard_.Begin()) return;
    if (engine::Button* b = btn_OCUpgrade.get()) b->setInteractable(false);
    const int levelBefore = card->Level();
    const int itemId = card->ItemId();
    AccountManager::Instance().ItemUpgrade(
        itemId, kAllLevels, [self = engine::Ref<RoleInfoPanel>(this), itemId, levelBefore] {
            if (!self) return;
            // Freed before the reply is read, so the button works again whatever the reply holds.
            self->maxUpgradeGuard_.End();
            if (engine::Button* b = self->btn_OCUpgrade.get()) b->setInteractable(true);
            RoleItem* shown = self->OpenRole.get();
            const auto& reply = AccountManager::Instance().ItemUpgradeData;
            if (shown && shown->ItemId() == itemId && reply) {
                // The hero's entry and the bottle entry are applied independently, in whatever
                // order they come.
                for (const Backpack& entry : reply->body.backpack) {
                    if (entry.id == itemId) {
                        shown->UpGradeLevel(entry.lv);
                    } else if (entry.type == LobbyUIController::kExpBottleEntry) {
                        // The reply carries the new total of bottles.
                        PlayerData::PropsData.changeExpBottle(entry.amount - PlayerData::PropsData.ExpBottle);
                    }
                }
            }
            self->AfterUpgrade(levelBefore);
        });
}

// Runs after refused upgrades too: effects play only when the level is above levelBefore, while
// the texts are redrawn in either case.
void RoleInfoPanel::AfterUpgrade(int levelBefore) {
    RoleItem* card = OpenRole.get();
    if (card && card->Level() > levelBefore) PlayFxs();
    RefreshTopBar();
    refreshView();
    if (card && IsHeroInUse(*card)) {
        if (RoleView* view = View()) view->RefreshRoleInfos();
        // Only the hero in use feeds the player's attributes. Its card sits in the pool and not in
        // the list, so no sorting is needed for it; another hero's new level can change its place,
        // but only while the list is ordered by level.
        PlayerData::UpdataAttributeData();
    } else if (RoleView* view = View(); view && view->sortIndex == kByLevel) {
        if (LobbyUIController* lobby = LobbyUIController::Instance())
            lobby->SortEquipOrRole(kByLevel, kRoleList);
    }
}

// Hands the open card to the reset panel and changes nothing itself; without a lobby or a card the
// tap is ignored.
void RoleInfoPanel::btnResEvent() {
    LobbyUIController* lobby = LobbyUIController::Instance();
    RoleItem* card = OpenRole.get();
    if (!lobby || !card) return;
    if (::game::DemotionPanel* reset = lobby->DemotionPanel.get()) reset->OpenPanel(*card);
}

void RoleInfoPanel::btnBuyEvent() {
    BuyOffer("RoleInfoPanel", false, kBuyLog);
}

}  // namespace game
