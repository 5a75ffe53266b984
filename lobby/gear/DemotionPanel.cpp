/*
 * Builds the level reset dialog in code and runs it from opening to the server's reply. A card
 * handed to OpenPanel is remembered and drawn twice, at its present level and at level 1, and the
 * cost tables are summed into two refund icons. The confirm button leads through btnDownEvent to
 * SendReset, where resetGuard_ holds back a second request until the first is answered. ClosePanel
 * forgets the card and empties both containers; it has to run between two openings, because
 * OpenPanel adds to what is there and clears nothing.
 */
#include "lobby/gear/DemotionPanel.h"

#include <string>

#include "account/AccountManager.h"
#include "core/audio/SoundManager.h"
#include "core/data/LobbyTables.h"
#include "core/state/PlayerData.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Widgets.h"
#include "lobby/gear/EquipInfoPanel.h"
#include "lobby/gear/EquipItem.h"
#include "lobby/gear/EquipView.h"
#include "lobby/gear/RoleInfoPanel.h"
#include "lobby/gear/RoleItem.h"
#include "lobby/gear/RoleView.h"
#include "lobby/shell/LobbyScreens.h"
#include "lobby/shell/LobbyText.h"
#include "lobby/shell/LobbyUIController.h"
#include "lobby/shell/RewardIconFactory.h"
#include "lobby/shell/RewardOnLobbyPanel.h"
#include "lobby/shell/RwardItem.h"

namespace game {
namespace {

namespace w = engine::widgets;

constexpr engine::Vec2 kBodySize{860, 940};
constexpr float kTitleY = 380;
constexpr engine::Vec2 kTitleSize{700, 90};
constexpr engine::Vec2 kCloseSize{90, 90};
// Measured from the body's centre: 860 / 2 - 60 = 370 and 940 / 2 - 60 = 410. With a half size of
// 45 the button ends 15 units inside the body's corner.
constexpr engine::Vec2 kClosePosition{kBodySize.x / 2 - 60, kBodySize.y / 2 - 60};
constexpr engine::Color kCloseColor{0.62f, 0.24f, 0.22f, 1};
// The card now (left), the arrow, and the card at level 1 (right, in trans_root).
constexpr engine::Vec2 kDeckPosition{-200, 190};
constexpr engine::Vec2 kDeckSize{170, 170};
constexpr engine::Vec2 kArrowPosition{0, 190};
constexpr engine::Vec2 kArrowSize{120, 90};
constexpr int kArrowFontSize = 72;
// A zero offset lets positions under trans_root be read as body positions. The level-1 card at x
// 200 therefore mirrors trans_deck at x -200 across the arrow at 0; moving this root would shift
// that card and the refund icons together.
constexpr engine::Vec2 kRootPosition{0, 0};
constexpr engine::Vec2 kRootSize{760, 560};
constexpr engine::Vec3 kLevelOneCardAt{200, 190, 0};
constexpr float kRefundLabelY = 20;
constexpr engine::Vec2 kRefundLabelSize{600, 60};
constexpr int kRefundFontSize = 40;
constexpr float kIconsY = -110;
constexpr float kIconsX = 110;
constexpr engine::Vec2 kConfirmPosition{0, -350};
constexpr engine::Vec2 kConfirmSize{320, 110};
constexpr engine::Color kConfirmColor{0.45f, 0.30f, 0.50f, 1};
constexpr int kButtonFontSize = 42;

// The label spans the whole button, so its raycast target is turned off to leave the press to the
// button beneath.
engine::Button& LabelledButton(const char* name, engine::Transform& parent, engine::Vec2 position,
                               engine::Vec2 size, engine::Color color, const std::string& label) {
    engine::Button& button = w::button(name, parent, position, size, color);
    w::text("Text", button.transform(), {}, size, label, kButtonFontSize).setRaycastTarget(false);
    return button;
}

// The downcast is unchecked: it relies on w::object giving the new object a RectTransform.
engine::RectTransform& Container(const char* name, engine::Transform& parent, engine::Vec2 position,
                                 engine::Vec2 size) {
    return static_cast<engine::RectTransform&>(w::object(name, parent, position, size).transform());
}

// The prefab builder handed to Prefabs::add. It fills the four template fields that the panel's
// other methods read, and the body it makes is the child Open looks up by LobbyScreens::kBodyIndex
// to animate.
engine::SceneObject& Build(engine::Transform* parent) {
    engine::SceneObject& root = LobbyScreens::Panel(parent, DemotionPanel::kRootName);
    auto& panel = root.addComponent<DemotionPanel>();
    engine::Transform& body = LobbyScreens::PanelBody(root, kBodySize).transform();
    w::text("Title", body, {0, kTitleY}, kTitleSize, LobbyText::Get("ui_reset_title"),
            LobbyScreens::kTitleFontSize, engine::TextAnchor::MiddleCenter, LobbyScreens::kTitleColor)
        .setRaycastTarget(false);
    panel.trans_deck = &Container("trans_deck", body, kDeckPosition, kDeckSize);
    w::text("img_arrow", body, kArrowPosition, kArrowSize, ">>", kArrowFontSize).setRaycastTarget(false);
    w::text("text_refund", body, {0, kRefundLabelY}, kRefundLabelSize, LobbyText::Get("ui_refund"),
            kRefundFontSize, engine::TextAnchor::MiddleCenter, LobbyScreens::kTitleColor)
        .setRaycastTarget(false);
    panel.trans_root = &Container("trans_root", body, kRootPosition, kRootSize);
    panel.btn_down = &LabelledButton("btn_down", body, kConfirmPosition, kConfirmSize, kConfirmColor,
                                     LobbyText::Get("ui_confirm"));
    panel.btn_close = &LabelledButton("btn_close", body, kClosePosition, kCloseSize, kCloseColor, "X");
    return root;
}

// Sums what was paid to reach `level`, where row n holds the price of going from n to n + 1. Level
// 4 adds rows 3, 2 and 1; the row of level 4 itself has not been paid yet. Level 1 or lower gives
// zeros, as does a table that is not loaded, and a missing row is skipped without ending the sum.
template <class Rows>
DemotionPanel::Refund SumRows(const Rows& rows, int level) {
    DemotionPanel::Refund refund;
    if (!rows) return refund;
    for (int n = level - 1; n >= 1; --n) {
        if (const LevelCostRow* row = rows->find(n)) {
            refund.material += row->Amount;
            refund.coins += row->Gold;
        }
    }
    return refund;
}

// Returns null both when the prefab cannot be instantiated and when the new object has no Card
// component, so callers test the result before filling the card.
template <class Card>
Card* MakeCard(const std::string& path, engine::Transform& parent) {
    const engine::Ref<engine::SceneObject> object = engine::Prefabs::instantiate(path, &parent);
    return object ? object->getComponent<Card>() : nullptr;
}

}  // namespace

DemotionPanel::Refund DemotionPanel::HeroRefund(int level) {
    return SumRows(static_character_upgrade::Tables, level);
}

DemotionPanel::Refund DemotionPanel::EquipRefund(int level) {
    return SumRows(static_gear_paper::Tables, level);
}

// The range test and the addition need the enum values from Gloves to Shoes to be contiguous and
// in the same order as the drawings' item keys. A slot outside that range takes Necklace's key.
int DemotionPanel::DrawingsItemId(EquipType type) {
    const int slot = static_cast<int>(type);
    if (slot >= static_cast<int>(EquipType::Gloves) && slot <= static_cast<int>(EquipType::Shoes))
        return slot + LobbyUIController::kDrawingKeyOffset;
    return static_cast<int>(EquipType::Necklace) + LobbyUIController::kDrawingKeyOffset;
}

void DemotionPanel::RegisterPrefab() {
    engine::Prefabs::add(kPrefabPath, Build);
}

// Listeners are added on the first enable and not again, since the dialog is switched off and on
// with each close and open, and a second set would run every press twice. The flag is set even if
// a button is null, so the template must have filled btn_close and btn_down before this first
// runs.
void DemotionPanel::onEnable() {
    if (bound_) return;
    bound_ = true;
    if (engine::Button* close = btn_close.get()) close->onClick().addListener([this] { ClosePanel(); });
    if (engine::Button* down = btn_down.get()) {
        // The press passes through ClickAni, which gets the actual work as a callback. That
        // callback holds a Ref instead of a bare `this`, so it does nothing if the panel has been
        // destroyed by the time it runs.
        down->onClick().addListener([this, down = engine::Ref<engine::Button>(down)] {
            if (engine::Button* pressed = down.get())
                LobbyUIController::ClickAni(pressed->transform(), [self = engine::Ref<DemotionPanel>(this)] {
                    if (self) self->btnDownEvent();
                });
        });
    }
}

// The confirm button follows the guard rather than being switched on outright: the dialog can be
// closed and reopened while a reset is still unanswered, and it must then come up disabled. The
// reply enables it again.
void DemotionPanel::Open() {
    if (engine::Transform* box = transform().child(LobbyScreens::kBodyIndex))
        LobbyUIController::PopupAni(*box);
    sceneObject().setActive(true);
    if (engine::Button* down = btn_down.get()) down->setInteractable(!resetGuard_.InFlight());
}

void DemotionPanel::AddRefundIcon(int itemId, int count) {
    engine::RectTransform* root = trans_root.get();
    if (!root) return;
    // Taken before the icon is created, so it counts the icons already there. With the card in
    // place the first call sees 1 child, index 0, and goes to x -110; the second sees 2, index 1,
    // and goes to x 110. Anything else put under trans_root earlier would upset this.
    const int index = root->childCount() - 1;  // the level-1 card comes first
    if (RwardItem* icon = RewardIconFactory::Create(*root)) {
        icon->initData(itemId, count, false);
        icon->transform().setLocalPosition({index == 0 ? -kIconsX : kIconsX, kIconsY, 0});
    }
}

// Opens the dialog for a hero. The level-1 card must be made before the AddRefundIcon calls, which
// count it, and the order of those two calls puts the bottles left and the gold right.
void DemotionPanel::OpenPanel(RoleItem& roleItem) {
    Open();
    openRoleItem = &roleItem;
    const LobbyUIController* lobby = LobbyUIController::Instance();
    const RoleView* view = lobby ? lobby->RoleView.get() : nullptr;
    // The lobby's RoleView decides which card prefab is used; the built-in path serves when there
    // is no lobby or no view.
    const std::string path = view ? view->roleItemPre : std::string(RoleItem::kPrefabPath);
    const int quality = static_cast<int>(roleItem.QualityType());
    if (RoleItem* now = trans_deck ? MakeCard<RoleItem>(path, *trans_deck) : nullptr) {
        now->Init(roleItem.ItemId(), roleItem.CharId(), roleItem.Level(), quality);
        // Display only: a preview card that opened the detail panel could put
        // to use or upgrade a card this dialog destroys on closing.
        now->setBtnClick(false);
    }
    if (RoleItem* levelOne = trans_root ? MakeCard<RoleItem>(path, *trans_root) : nullptr) {
        // Takes the same ids and quality as the present card and changes just the level, so the
        // preview shows a reset as costing levels but not quality.
        levelOne->Init(roleItem.ItemId(), roleItem.CharId(), 1, quality);
        levelOne->setBtnClick(false);
        levelOne->transform().setLocalScale({kLevelOneScale, kLevelOneScale, kLevelOneScale});
        levelOne->transform().setLocalPosition(kLevelOneCardAt);
    }
    const Refund refund = HeroRefund(roleItem.Level());
    expNumber = refund.material;
    coinNumber = refund.coins;
    AddRefundIcon(LobbyUIController::kExpBottleKey, expNumber);
    AddRefundIcon(LobbyUIController::kGoldKey, coinNumber);
}

// The equipment twin of the hero overload, with drawings in place of bottles. It leaves expNumber
// as it was, just as the hero overload leaves drawingsNumber, so read the count that belongs to
// the open card.
void DemotionPanel::OpenPanel(EquipItem& equipItem) {
    Open();
    openEquipItem = &equipItem;
    const LobbyUIController* lobby = LobbyUIController::Instance();
    const EquipView* view = lobby ? lobby->EquipView.get() : nullptr;
    const std::string path = view ? view->equipItemPre : std::string(EquipItem::kPrefabPath);
    const int quality = static_cast<int>(equipItem.QualityType());
    if (EquipItem* now = trans_deck ? MakeCard<EquipItem>(path, *trans_deck) : nullptr) {
        now->InitData(equipItem.ItemId(), equipItem.WeaponId(), equipItem.IsUse(), equipItem.level(), quality,
                      false);
        now->setBtnClick(false);
        now->setImgUpActive(false);
    }
    if (EquipItem* levelOne = trans_root ? MakeCard<EquipItem>(path, *trans_root) : nullptr) {
        levelOne->InitData(equipItem.ItemId(), equipItem.WeaponId(), equipItem.IsUse(), 1, quality, false);
        levelOne->setBtnClick(false);
        levelOne->setImgUpActive(false);
        levelOne->transform().setLocalScale({kLevelOneScale, kLevelOneScale, kLevelOneScale});
        levelOne->transform().setLocalPosition(kLevelOneCardAt);
    }
    const Refund refund = EquipRefund(equipItem.level());
    drawingsNumber = refund.material;
    coinNumber = refund.coins;
    AddRefundIcon(DrawingsItemId(equipItem.EquipType()), drawingsNumber);
    AddRefundIcon(LobbyUIController::kGoldKey, coinNumber);
}

// The hero is tested first, so a leftover openRoleItem would win over an equipment card.
// ClosePanel clears both for that reason. If the remembered card has been destroyed meanwhile, its
// Ref is null and nothing is sent.
void DemotionPanel::btnDownEvent() {
    if (RoleItem* hero = openRoleItem.get()) {
        SendReset(hero->ItemId());
    } else if (EquipItem* equip = openEquipItem.get()) {
        SendReset(equip->ItemId());
    }
}

// Sends one reset at a time: a call made while the guard is taken returns without effect. The
// guard and the button are released on any reply, accepted or refused, since otherwise the dialog
// could not be used again.
void DemotionPanel::SendReset(int itemId) {
    if (!resetGuard_.Begin()) return;
    if (engine::Button* down = btn_down.get()) down->setInteractable(false);
    AccountManager::Instance().ItemUpgrade(itemId, kReset, [self = engine::Ref<DemotionPanel>(this)] {
        if (self) {
            self->resetGuard_.End();
            if (engine::Button* down = self->btn_down.get()) down->setInteractable(true);
        }
        // From here on the panel itself is not needed. The reply is read from AccountManager, and
        // the attributes and the lobby are updated even if the dialog was destroyed while waiting.
        const auto& reply = AccountManager::Instance().ItemUpgradeData;
        // A refused reset changed nothing: the dialog stays for another try or a close.
        if (!reply || reply->header.code != 0) return;
        PlayerData::UpdataAttributeData();
        LobbyUIController* lobby = LobbyUIController::Instance();
        if (!lobby) return;
        // The detail panels still show the level from before the reset, so they are closed before
        // the reward popup opens.
        if (auto* equipPanel = lobby->EquipInfoPanel.get()) equipPanel->ClosePanel();
        if (auto* rolePanel = lobby->RoleInfoPanel.get()) rolePanel->ClosePanel();
        if (auto* rewards = lobby->RewardOnLobbyPanel.get())
            rewards->OpenPanel(reply->body.backpack, reply->body.gold, nullptr);
    });
}

// Leaves the dialog ready for the next card. A request under way is not cancelled: resetGuard_
// stays taken and the reply is still handled.
void DemotionPanel::ClosePanel() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(kCloseSound);
    openRoleItem = nullptr;
    openEquipItem = nullptr;
    sceneObject().setActive(false);
    // Clears the level-1 card and the icons. AddRefundIcon places by child count, so leftovers
    // would push the next icons to the wrong side.
    if (engine::RectTransform* root = trans_root.get()) LobbyScreens::DestroyChildren(*root);
    if (engine::RectTransform* deck = trans_deck.get()) LobbyScreens::DestroyChildren(*deck);
    if (LobbyUIController* lobby = LobbyUIController::Instance()) {
        if (RoleView* view = lobby->RoleView.get()) view->RefreshRoleInfos();
    }
    PlayerData::UpdataAttributeData();
}

}  // namespace game
