/*
 * Builds and runs the detail popup of one equipment card. Either OpenPanel goes through ShowCard,
 * which sets OpenEquip, and ends in refreshView, which fills the texts and works out the costs
 * that the upgrade buttons are checked against. Upgrades finish in the callback of their request,
 * a swap in the callback of the old card's flight. Card, inventory entry and slot binding each
 * record that an item is worn, so the equip path has to change all three.
 */
#include "lobby/gear/EquipInfoPanel.h"

#include <string>

#include "account/AccountManager.h"
#include "core/audio/SoundManager.h"
#include "core/common/GameDebug.h"
#include "core/data/LobbyTables.h"
#include "core/data/TabGet.h"
#include "core/state/GameData.h"
#include "core/state/PlayerData.h"
#include "core/state/UIConst.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "lobby/gear/CardLook.h"
#include "lobby/gear/DemotionPanel.h"
#include "lobby/gear/DetailPanelLook.h"
#include "lobby/gear/EquipItem.h"
#include "lobby/gear/EquipView.h"
#include "lobby/gear/ServiceDeckLine.h"
#include "lobby/shell/BuyTipPanel.h"
#include "lobby/shell/DownBtns.h"
#include "lobby/shell/GuideManager.h"
#include "lobby/shell/LobbyScreens.h"
#include "lobby/shell/LobbyText.h"
#include "lobby/shell/LobbyUIController.h"
#include "lobby/shell/RewardOnLobbyPanel.h"
#include "lobby/shop/ShopView.h"

namespace game {
namespace {

namespace w = engine::widgets;

constexpr const char* kGuide = "guide_character";
constexpr int kGuideOpened = 2;
constexpr int kGuideUpgraded = 3;
constexpr int kGuideEquipped = 4;

constexpr float kDescWidth = 820;
// Works out to (-100, 325), on the same row as the value at (160, 325). Both signs are built here,
// one over the other, so no more than one may be shown at a time; refreshView picks it by the
// value's type.
constexpr engine::Vec2 kValueSignPosition{DetailPanelLook::kInfoX - 60, DetailPanelLook::kStatsTopY - 20};
constexpr engine::Vec2 kValuePosition{DetailPanelLook::kInfoX + 200, DetailPanelLook::kStatsTopY - 20};
constexpr int kEquipList = 1;
constexpr int kByLevel = 1;

const char* kHealthSign = "Sprite/item_hero";
const char* kAttackSign = "Icons/W003A";

engine::SceneObject& Build(engine::Transform* parent) {
    engine::SceneObject& root = LobbyScreens::Panel(parent, EquipInfoPanel::kRootName);
    auto& panel = root.addComponent<EquipInfoPanel>();
    const DetailPanelParts parts = DetailPanelLook::Build(
        root,
        {"img_equipBg", "img_equipIcon", "text_equipName", "text_qualityDes", "ui_gear_title", nullptr});
    engine::Transform& body = *parts.body;
    panel.TakeParts(parts);
    panel.img_equipBg = parts.frame;
    panel.img_equipIcon = parts.icon;
    panel.text_equipName = parts.name;
    panel.text_qualityDes = parts.quality;
    panel.img_drawingIcon = parts.img_drawingIcon;

    // The value with its sign (health or attack) and the description.
    panel.img1 = &w::image("img1", body, kValueSignPosition, DetailPanelLook::kSignSize,
                           engine::Color::white(), kHealthSign);
    panel.img2 = &w::image("img2", body, kValueSignPosition, DetailPanelLook::kSignSize,
                           engine::Color::white(), kAttackSign);
    panel.text_Value = &w::text("text_Value", body, kValuePosition, DetailPanelLook::kInfoSize, "",
                                DetailPanelLook::kInfoFontSize, engine::TextAnchor::MiddleLeft);
    panel.text_equipDes = &w::text("text_equipDes", body, {0, DetailPanelLook::kDescY}, {kDescWidth, 120}, "",
                                   DetailPanelLook::kDescFontSize, engine::TextAnchor::MiddleCenter,
                                   DetailPanelLook::kMutedColor);
    panel.text_equipDes->setWrap(true);
    for (engine::Graphic* g :
         {static_cast<engine::Graphic*>(panel.img1.get()), static_cast<engine::Graphic*>(panel.img2.get()),
          static_cast<engine::Graphic*>(panel.text_Value.get()),
          static_cast<engine::Graphic*>(panel.text_equipDes.get())})
        g->setRaycastTarget(false);
    return root;
}

void PlaySound(int id) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(id);
}

void RefreshTopBar() {
    if (LobbyUIController* lobby = LobbyUIController::Instance()) lobby->RefreshTopInfo();
}

EquipView* View() {
    LobbyUIController* lobby = LobbyUIController::Instance();
    return lobby ? lobby->EquipView.get() : nullptr;
}

void Resort(int sortIndex) {
    if (LobbyUIController* lobby = LobbyUIController::Instance())
        lobby->SortEquipOrRole(sortIndex, kEquipList);
}

// The Equip tab's dot after an upgrade: upgrade, else merge, else an empty slot.
void RefreshTabDot() {
    LobbyUIController* lobby = LobbyUIController::Instance();
    EquipView* view = View();
    DownBtns* bar = lobby ? lobby->DownBtns.get() : nullptr;
    if (!view || !bar) return;
    bar->SetRedDotActive(ClickBtnType::Equip, view->GetCanUp() || view->CanSyn() || view->CanEquip());
}

// The inventory entry of `itemId` in an upgrade reply, if there is one.
const Backpack* EntryOf(const std::vector<Backpack>& backpack, int itemId) {
    // The result points into the reply's own vector, so use it before that reply is replaced and
    // do not keep it.
    for (const Backpack& entry : backpack)
        if (entry.id == itemId) return &entry;
    return nullptr;
}

}  // namespace

void EquipInfoPanel::RegisterPrefab() {
    engine::Prefabs::add(kPrefabPath, Build);
}

// Returns the first match, or null without player data or a match. The pointer leads into the
// player's own list: writing through it changes the inventory, as SetStatus does, and it must not
// be kept while entries may come or go.
BackpackItemData* EquipInfoPanel::getBackpackItem(int itemId) {
    PlayerData* player = GameData::PlayerData.get();
    if (!player) return nullptr;
    for (BackpackItemData& entry : player->backpackItemDatas)
        if (entry.ItemId == itemId) return &entry;
    return nullptr;
}

// The part both opening modes share. It has to run before refreshView, which reads the card from
// OpenEquip. Frame and icon sprites are taken from the card itself, without another lookup.
void EquipInfoPanel::ShowCard(EquipItem& card) {
    OpenEquip = &card;
    sceneObject().setActive(true);
    if (auto* band = img_qualityBg.get()) {
        const engine::Color tint = UIConst::GetQualityColor(static_cast<int>(card.QualityType()));
        band->setColor({tint.r, tint.g, tint.b, band->color().a});
    }
    if (auto* frame = img_equipBg.get(); frame && card.img_equipIconBg)
        frame->setSprite(card.img_equipIconBg->sprite());
    if (auto* icon = img_equipIcon.get(); icon && card.img_equipIcon)
        icon->setSprite(card.img_equipIcon->sprite());
    if (auto* close = btn_close.get()) {
        // ShowCard runs on each opening, so the old listener goes first; otherwise after a second
        // opening one tap would close the panel, and play the close sound, twice.
        close->onClick().removeAllListeners();
        close->onClick().addListener([this] { ClosePanel(); });
    }
}

void EquipInfoPanel::OpenPanel(EquipItem& equipItem) {
    StopFxs();
    if (engine::Transform* box = transform().child(LobbyScreens::kBodyIndex))
        LobbyUIController::PopupAni(*box, [] { GuideManager::GuideStepAction(kGuide, kGuideOpened); });
    ShowCard(equipItem);
    if (engine::Button* use = btn_use.get()) {
        if (engine::Transform* label = use->transform().child(0)) {
            if (auto* text = label->getComponent<engine::Text>())
                text->setText(LobbyText::Get(equipItem.IsUse() ? "ui_unequip" : "ui_equip"));
        }
    }
    DetailPanelLook::ShowLevelButtons(*this, true, equipItem.level() > 1);
    // A reply still out keeps its button closed; one that never came does not.
    if (engine::Button* b = btn_upgrade.get()) b->setInteractable(!upgradeGuard_.InFlight());
    if (engine::Button* b = btn_OCUpgrade.get()) b->setInteractable(!maxUpgradeGuard_.InFlight());
    DetailPanelLook::BindLevelButtons(*this);
    refreshView();
}

// Buy mode keeps the product row id and shows the card like the normal mode, but plays no popup
// animation and reports no guide step. A missing product row is logged and the price falls back to
// 0.
void EquipInfoPanel::OpenPanel(EquipItem& equipItem, int orderId) {
    shopItemOrderId = orderId;
    StopFxs();
    DetailPanelLook::ShowBuyButtonOnly(*this);
    ShowCard(equipItem);
    const static_product_data* product = static_product_data::GetTable(orderId, false);
    if (!product)
        GameDebug::LogError("EquipInfoPanel: no static_product_data row " + std::to_string(orderId));
    if (engine::Button* buy = btn_buy.get()) {
        engine::Transform* price = buy->transform().child(1);
        DetailPanelLook::ShowPrice(price ? price->getComponent<engine::Text>() : nullptr,
                                   product ? product->CostNum : 0);
        buy->setInteractable(!buyGuard_.InFlight());
    }
    DetailPanelLook::BindPress(btn_buy, [self = engine::Ref<EquipInfoPanel>(this)] {
        if (self) self->btnBuyEvent();
    });
    refreshView();
}

// Hides the panel without destroying it and leaves OpenEquip set, so an upgrade reply that arrives
// after closing can still find the card and apply the new level.
void EquipInfoPanel::ClosePanel() {
    PlaySound(DetailPanelLook::kCloseSound);
    StopFxs();
    sceneObject().setActive(false);
}

// Redraws the texts from the card in OpenEquip and does nothing if that card is gone. It also sets
// needCoin and needDrawings, which CanPayNextLevel compares and btnUpgradeEvent spends, so it must
// run again after each change of level.
void EquipInfoPanel::refreshView() {
    EquipItem* card = OpenEquip.get();
    if (!card) return;
    const static_gear_data* tab = card->Tab();
    const static_upgrade_data* tabUpgrade = card->TabUpgrade();
    if (auto* t = text_equipName.get()) t->setText(tab ? LobbyText::Get(tab->Name) : std::string());
    if (auto* t = text_equipDes.get()) t->setText(tab ? LobbyText::Get(tab->Desc) : std::string());
    CardLook::SetShown(img1, card->ValueType() == GearAttribute::kHealth);
    CardLook::SetShown(img2, card->ValueType() == GearAttribute::kAttack);
    if (auto* t = text_Value.get()) t->setText("+" + std::to_string(card->Value()));
    if (auto* t = text_qualityDes.get())
        t->setText(tabUpgrade ? LobbyText::Get(tabUpgrade->QualityDesc) : std::string());
    if (auto* t = text_Level.get()) t->setText(DetailPanelLook::LevelText(card->level(), card->Maxlevel()));
    const int quality = static_cast<int>(card->QualityType());
    CardLook::ShowGradeBadge(trans_quaImg.get(), text_quaUp.get(), quality);
    std::array<engine::Image*, DetailPanelLook::kSkillSlots> slots{};
    for (std::size_t k = 0; k < slots.size() && k < Skills.size(); ++k) slots[k] = Skills[k].get();
    DetailPanelLook::ShowSkills(slots,
                                tab ? GradeSkillColumns{tab->GreenSkill, tab->BlueSkill, tab->PurpleSkill,
                                                        tab->GoldSkill, tab->RedSkill}
                                    : GradeSkillColumns{},
                                quality);

    // The row keyed by the current level holds the price of the next one: a level 3 card reads row
    // 3 for the step from 3 to 4. Without a table or a row both costs are set to 0.
    const LevelCostRow* cost =
        static_gear_paper::Tables ? static_gear_paper::Tables->find(card->level()) : nullptr;
    needCoin = cost ? cost->Gold : 0;
    needDrawings = cost ? cost->Amount : 0;
    const int slot = static_cast<int>(card->EquipType());
    if (auto* t = text_needCoin.get())
        t->setText(DetailPanelLook::CostText(PlayerData::Coin, needCoin, true));
    if (auto* t = text_needDrawings.get())
        t->setText(
            DetailPanelLook::CostText(PlayerData::PropsData.GetDrawingsNumber(slot), needDrawings, false));
    if (auto* icon = img_drawingIcon.get()) icon->setSprite(UIConst::GetDrawingsSprite(slot));
}

// Compares the held amounts with the costs from the last refreshView; holding exactly the cost is
// enough. At cap 20 a level 19 card passes the level test, as 20 <= 20, and a level 20 card fails,
// as 21 <= 20 is false. Without an open card the answer is false, which lets btnUpgradeEvent use
// the card afterwards without its own check.
bool EquipInfoPanel::CanPayNextLevel() const {
    const EquipItem* card = OpenEquip.get();
    return card && card->level() + 1 <= card->Maxlevel() && PlayerData::Coin >= needCoin &&
           PlayerData::PropsData.GetDrawingsNumber(static_cast<int>(card->EquipType())) >= needDrawings;
}

// Upgrades by one level. Begin is tried last, so a press that cannot be paid does not start the
// guard. The item id and old level are captured because another card may be open when the reply
// comes; the new level is applied only if the same item is still shown.
void EquipInfoPanel::btnUpgradeEvent() {
    EquipItem* card = OpenEquip.get();
    if (!CanPayNextLevel() || !upgradeGuard_.Begin()) return;
    if (engine::Button* b = btn_upgrade.get()) b->setInteractable(false);
    const int levelBefore = card->level();
    const int itemId = card->ItemId();
    AccountManager::Instance().ItemUpgrade(
        itemId, kOneLevel, [self = engine::Ref<EquipInfoPanel>(this), itemId, levelBefore] {
            if (!self) return;
            self->upgradeGuard_.End();
            if (engine::Button* b = self->btn_upgrade.get()) b->setInteractable(true);
            GuideManager::GuideStepAction(kGuide, kGuideUpgraded);
            EquipItem* shown = self->OpenEquip.get();
            const auto& reply = AccountManager::Instance().ItemUpgradeData;
            const Backpack* entry = reply ? EntryOf(reply->body.backpack, itemId) : nullptr;
            // A refused upgrade answers without the item: nothing was spent or gained.
            if (shown && shown->ItemId() == itemId && entry && entry->lv > levelBefore) {
                shown->Upgrade(entry->lv);
                // needDrawings still holds the price just paid: with a price of 4 the count
                // changes by -4. It has to be read before AfterUpgrade, whose refreshView replaces
                // it with the cost of the following level.
                PlayerData::PropsData.changeDrawings(static_cast<int>(shown->EquipType()),
                                                     -self->needDrawings);
            }
            self->AfterUpgrade(levelBefore);
        });
}

// Being able to pay one level is enough to send the request for all of them; how far it went is
// read from the reply.
void EquipInfoPanel::btnOCUpgradeEvent() {
    EquipItem* card = OpenEquip.get();
    if (!card || card->level() >= card->Maxlevel() || !CanPayNextLevel() || !maxUpgradeGuard_.Begin()) return;
    if (engine::Button* b = btn_OCUpgrade.get()) b->setInteractable(false);
    const int levelBefore = card->level();
    const int itemId = card->ItemId();
    AccountManager::Instance().ItemUpgrade(
        itemId, kAllLevels, [self = engine::Ref<EquipInfoPanel>(this), itemId, levelBefore] {
            if (!self) return;
            self->maxUpgradeGuard_.End();
            if (engine::Button* b = self->btn_OCUpgrade.get()) b->setInteractable(true);
            EquipItem* shown = self->OpenEquip.get();
            const auto& reply = AccountManager::Instance().ItemUpgradeData;
            if (shown && shown->ItemId() == itemId && reply) {
                const int slot = static_cast<int>(shown->EquipType());
                for (const Backpack& entry : reply->body.backpack) {
                    if (entry.id == itemId) {
                        shown->Upgrade(entry.lv);
                    } else if (entry.type == LobbyUIController::kDrawingEntry && entry.subtype == slot) {
                        // The reply carries the new total of the slot's drawings.
                        PlayerData::PropsData.changeDrawings(
                            slot, entry.amount - PlayerData::PropsData.GetDrawingsNumber(slot));
                    }
                }
            }
            self->AfterUpgrade(levelBefore);
        });
}

// Runs after either reply, refused or not; effects play only if the card's level is above the one
// before the request. A worn card counts in the player's totals, so those are worked out again.
// For an unworn one the list needs a new order only when sorted by level.
void EquipInfoPanel::AfterUpgrade(int levelBefore) {
    EquipItem* card = OpenEquip.get();
    if (card && card->level() > levelBefore) PlayFxs();
    RefreshTopBar();
    refreshView();
    if (card && card->IsUse()) {
        PlayerData::UpdataAttributeData();
    } else if (EquipView* view = View(); view && view->sortIndex == kByLevel) {
        Resort(kByLevel);
    }
    RefreshTabDot();
}

void EquipInfoPanel::btnResEvent() {
    LobbyUIController* lobby = LobbyUIController::Instance();
    EquipItem* card = OpenEquip.get();
    if (!lobby || !card) return;
    if (::game::DemotionPanel* reset = lobby->DemotionPanel.get()) reset->OpenPanel(*card);
}

void EquipInfoPanel::btnBuyEvent() {
    BuyOffer("EquipInfoPanel", true);
}

// Finds the first slot of the card's kind. The index serves both ServiceDecks and ServiceDeckTras,
// and 0 is a real slot, so a missing one is reported as an empty optional.
std::optional<std::size_t> EquipInfoPanel::SlotOf(const EquipItem& card) const {
    const EquipView* view = View();
    if (!view) return std::nullopt;
    for (std::size_t i = 0; i < view->ServiceDecks.size(); ++i)
        if (view->ServiceDecks[i].EquipType == card.EquipType()) return i;
    return std::nullopt;
}

void EquipInfoPanel::SetStatus(int itemId, int status) {
    if (BackpackItemData* entry = getBackpackItem(itemId)) entry->Status = status;
}

// Counts the request until its reply, which btnUseEvent checks before starting another change. The
// follow-up runs after the count has dropped, and outside the check of self, so it is called even
// when the panel is gone.
void EquipInfoPanel::SendGearStatus(int itemId, int status, std::function<void()> then) {
    ++gearRequestsOut_;
    AccountManager::Instance().UpdateGearStatus(
        itemId, status, [self = engine::Ref<EquipInfoPanel>(this), then = std::move(then)] {
            if (self && self->gearRequestsOut_ > 0) --self->gearRequestsOut_;
            if (then) then();
        });
}

// Flies a card out of its slot and back into the list. The slot stays bound until the flight ends;
// landed runs last, when the card is first in the list at full size and the slot is free.
void EquipInfoPanel::TakeOff(EquipItem& card, std::size_t slot, std::function<void()> landed) {
    EquipView* view = View();
    if (!view) return;
    engine::Transform& moving = card.transform();
    moving.setParent(&view->transform(), true);
    auto* group = card.getComponent<engine::CanvasGroup>();
    if (!group) group = &card.sceneObject().addComponent<engine::CanvasGroup>();
    engine::tween::scale(moving, kTakeOffScale, kTakeOffSeconds);
    // The fade takes 0.4 s and the flight 0.5 s, so the card is already invisible when it is moved
    // into the list. Landing sets alpha and scale back to 1; without that it would stay unseen
    // there.
    engine::tween::fade(*group, 0, kTakeOffFadeSeconds);
    engine::Ref<EquipItem> flying(&card);
    engine::tween::moveLocal(moving, view->endPos, kTakeOffSeconds)
        .onComplete([flying, slot, landed = std::move(landed)] {
            EquipItem* c = flying.get();
            EquipView* v = View();
            if (!c || !v) return;
            if (auto* g = c->getComponent<engine::CanvasGroup>()) g->setAlpha(1);
            if (engine::RectTransform* list = v->equipsTra.get()) {
                c->transform().setParent(list, false);
                c->transform().setAsFirstSibling();
            }
            c->transform().setLocalScale({1, 1, 1});
            if (slot < v->ServiceDecks.size()) v->ServiceDecks[slot].BindEquip = nullptr;
            if (landed) landed();
        });
}

// Binds the card to the slot, then seats it in the middle of the slot's transform at scale 1.1.
// ServiceDeckTras is checked apart from ServiceDecks, so a slot with no transform is still bound
// though the card does not move.
void EquipInfoPanel::PutOn(EquipItem& card, std::size_t slot) {
    EquipView* view = View();
    if (!view || slot >= view->ServiceDecks.size()) return;
    view->ServiceDecks[slot].BindEquip = &card;
    if (slot < view->ServiceDeckTras.size()) {
        if (engine::RectTransform* deck = view->ServiceDeckTras[slot].get()) {
            auto& rect = static_cast<engine::RectTransform&>(card.transform());
            rect.setParent(deck, false);
            rect.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            rect.setLocalScale({kSeatedScale, kSeatedScale, kSeatedScale});
            rect.setLocalPosition({0, 0, 0});
            ServiceDeckLine::ShownLine(*deck);
        }
    }
}

// Three cases: a worn card is taken off; a card whose slot is free is put on at once; a card whose
// slot holds another starts a swap, where the old card's off request goes first and the new card's
// on request waits for the landing. The new card's own flag changes at the press, not at the
// reply.
void EquipInfoPanel::btnUseEvent() {
    EquipItem* card = OpenEquip.get();
    if (!card) return;
    // One change at a time: a swap's second request leaves when its flight lands.
    if (swapping_ || (gearRequestsOut_ > 0 && AccountManager::Instance().Lock)) return;
    ClosePanel();
    const std::optional<std::size_t> slot = SlotOf(*card);
    const int sortIndex = View() ? View()->sortIndex : kByLevel;
    if (card->IsUse()) {
        SendGearStatus(card->ItemId(), kGearStatusOff);
        PlaySound(kTakeOffSound);
        card->setIsUse(false);
        SetStatus(card->ItemId(), kGearStatusOff);
        if (slot) {
            TakeOff(*card, *slot, [sortIndex] {
                PlayerData::UpdataAttributeData();
                Resort(sortIndex);
            });
        } else {
            PlayerData::UpdataAttributeData();
        }
    } else {
        card->setIsUse(true);
        EquipView* view = View();
        IEquipCard* seated = view && slot ? view->ServiceDecks[*slot].BindEquip.get() : nullptr;
        // Null for an empty slot and also for a seated card that is not an EquipItem; both go on
        // to the plain put-on below.
        auto* old = dynamic_cast<EquipItem*>(seated);
        if (old && old != card) {
            PlaySound(kTakeOffSound);
            const int oldId = old->ItemId();
            SendGearStatus(oldId, kGearStatusOff);
            SetStatus(oldId, kGearStatusOff);
            swapping_ = true;  // the put-on request leaves when the flight lands
            engine::Ref<EquipItem> incoming(card);
            engine::Ref<EquipItem> outgoing(old);
            engine::Ref<EquipInfoPanel> self(this);
            // The new card must be seated from this callback: TakeOff clears the slot's binding
            // just before calling it, so a card bound earlier would be lost from the slot.
            TakeOff(*old, *slot, [self, incoming, outgoing, slot, sortIndex] {
                if (!self) return;
                self->swapping_ = false;
                EquipItem* in = incoming.get();
                // Until here both cards are marked worn, since the new one got its mark at the
                // press. The old mark goes before the totals are worked out.
                if (EquipItem* out = outgoing.get()) out->setIsUse(false);
                if (!in) return;
                self->PutOn(*in, *slot);
                PlaySound(kPutOnSound);
                self->SendGearStatus(in->ItemId(), kGearStatusOn);
                SetStatus(in->ItemId(), kGearStatusOn);
                PlayerData::UpdataAttributeData();
                Resort(sortIndex);
            });
        } else {
            PlaySound(kPutOnSound);
            SendGearStatus(card->ItemId(), kGearStatusOn,
                           [] { GuideManager::GuideStepAction(kGuide, kGuideEquipped); });
            SetStatus(card->ItemId(), kGearStatusOn);
            if (slot) PutOn(*card, *slot);
            PlayerData::UpdataAttributeData();
            Resort(sortIndex);
        }
    }
    if (EquipView* view = View()) view->CanEquip();
}

}  // namespace game
