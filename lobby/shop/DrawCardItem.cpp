/*
 * Builds the supply-crate card, shows what its crate offers and carries a draw from the button
 * press to the chest-opening screen. Build makes both layouts; InitData then picks one by crate
 * number, sets price and texts, calls RefreshView and wires the buttons. A press goes through
 * Draw, with a video first for that way of paying, then SendDraw and OnReply. An accepted reply
 * updates the card, the player's keys and gems and the stored shop data in OnClickBtnDraw, while a
 * refused one restores the buttons. The reply is read from AccountManager's shared SupplyData, not
 * passed along as an argument.
 */
#include "lobby/shop/DrawCardItem.h"

#include <string>
#include <vector>

#include "account/AccountManager.h"
#include "account/services/AdManager.h"
#include "core/audio/SoundManager.h"
#include "core/data/LobbyTables.h"
#include "core/data/TabGet.h"
#include "core/state/PlayerData.h"
#include "engine/base/Log.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Widgets.h"
#include "lobby/shell/BuyTipPanel.h"
#include "lobby/shell/LobbyText.h"
#include "lobby/shell/LobbyUIController.h"
#include "lobby/shell/OpenBoxPanel.h"
#include "lobby/shell/TopInfo.h"
#include "lobby/shop/ShopCardParts.h"
#include "lobby/shop/ShopView.h"

namespace game {
namespace {

namespace w = engine::widgets;
using Parts = ShopCardParts;

// Layout of the first kind (crates 1 and 2), from the card's centre.
constexpr engine::Vec2 kCardSize = DrawCardItem::kCardSize;
constexpr engine::Vec2 kNamePos{0, 350};
constexpr engine::Vec2 kNameSize{460, 64};
constexpr int kNameFontSize = 40;
constexpr engine::Vec2 kInfoPos{0, 290};
constexpr engine::Vec2 kInfoSize{450, 56};
constexpr int kInfoFontSize = 24;
constexpr engine::Vec2 kBoxPos{0, 135};
constexpr engine::Vec2 kBoxSize{240, 210};
constexpr engine::Vec2 kBackdropSize{280, 250};
constexpr engine::Vec2 kGuaranteePos{0, -15};
constexpr engine::Vec2 kGuaranteeSize{460, 48};
constexpr int kGuaranteeFontSize = 24;
constexpr engine::Color kGuaranteeColor{1.0f, 0.84f, 0.31f, 1};
// The free-draw countdown and the draw count are both placed here, so RefreshView must show one
// and hide the other.
constexpr engine::Vec2 kLinePos{0, -65};
constexpr engine::Vec2 kLineSize{440, 44};
constexpr int kLineFontSize = 24;
constexpr engine::Vec2 kButtonSize{210, 96};
// Two columns at -112 and 112: buttons 210 wide leave a gap of 14 between them (112 - 105 = 7 on
// each side) and end at 217, inside the card's half width of 245.
constexpr float kButtonX = 112;
constexpr float kUpperRowY = -180;
constexpr float kLowerRowY = -310;
constexpr int kButtonFontSize = 30;
constexpr engine::Vec2 kButtonIconPos{-62, 0};
constexpr engine::Vec2 kButtonIconSize{52, 52};
constexpr engine::Vec2 kButtonValuePos{30, 18};
constexpr engine::Vec2 kButtonInfoPos{30, -22};
constexpr engine::Vec2 kButtonLineSize{140, 40};
constexpr engine::Color kVideoButtonColor{0.48f, 0.30f, 0.62f, 1};

// Layout of the second kind (crate 3).
constexpr engine::Vec2 kWideIconPos{-320, 20};
constexpr engine::Vec2 kWideIconSize{260, 230};
constexpr engine::Vec2 kWideBackdropSize{330, 360};
constexpr float kWideTextX = 120;
constexpr engine::Vec2 kWideTextSize{600, 56};
constexpr engine::Vec2 kWideNamePos{kWideTextX, 145};
constexpr engine::Vec2 kWideInfoPos{kWideTextX, 90};
constexpr engine::Vec2 kWideGuaranteePos{kWideTextX, 35};
constexpr engine::Vec2 kWideLimitPos{kWideTextX, -15};
constexpr engine::Vec2 kWideButtonPos{kWideTextX, -120};
constexpr engine::Vec2 kWideButtonSize{320, 110};

// Indexed by the way of paying, so kKey (3) sends "3". A new way of paying needs its entry at the
// matching position.
constexpr const char* kPayTypes[] = {"", "1", "2", "3", "4"};
constexpr const char* kKindTen = "2";
constexpr const char* kKindOne = "1";
constexpr int kOneDrawCost = 1;
constexpr int kTenDrawCost = 10;
constexpr engine::Color kRed{1, 0, 0, 1};
// Language row keys: 92 captions the buttons that draw once and 93 the gem button of crate 3; 341
// is the guarantee line of crate 1 and 342 that of crates 2 and 3.
constexpr int kOpenOneRow = 92;
constexpr int kOpenTenRow = 93;
constexpr int kWhiteGuaranteeRow = 341;
constexpr int kBlackGuaranteeRow = 342;

engine::Button& DrawButton(const char* name, engine::Transform& parent, engine::Vec2 pos, engine::Vec2 size,
                           engine::Color color) {
    return w::button(name, parent, pos, size, color);
}

// A button with an icon at the left and a value above its caption.
void IconButtonLines(engine::Button& button, const char* iconSprite, engine::Text*& value,
                     engine::Text*& info, const char* valueName) {
    engine::Transform& tra = button.transform();
    // The icon takes no raycasts, so a press on it reaches the button. InitData looks it up as
    // "Button_Key/Icon" to swap the key sprite, so the name has to stay the same in both places.
    w::image("Icon", tra, kButtonIconPos, kButtonIconSize, engine::Color::white(), iconSprite)
        .setRaycastTarget(false);
    value = &Parts::Label(valueName, tra, kButtonValuePos, kButtonLineSize, "", kButtonFontSize);
    info = &Parts::Label("Info", tra, kButtonInfoPos, kButtonLineSize, "", kButtonFontSize);
}

// Crates 1 and 2 use the fields bound here as they are; for crate 3 InitData points several of
// them at the second layout. Free and video sit in the upper row, key and gems in the lower, and
// RefreshView hides any of the first three that cannot be used, while the gem button stays.
void BuildFirstKind(DrawCardItem& card, engine::Transform& root) {
    engine::SceneObject& type1 = w::fullScreen("trans_type1", root);
    card.trans_type1 = &Parts::Rect(type1);
    engine::Transform& tra = type1.transform();
    w::image("Panel", tra, {}, kCardSize, Parts::kDailyColor).setRaycastTarget(false);
    engine::Image& bg = w::image("BG", tra, kBoxPos, kBackdropSize, engine::Color::white());
    bg.setRaycastTarget(false);
    card.image_BG = &bg;
    card.text_name = &Parts::Label("Name", tra, kNamePos, kNameSize, "", kNameFontSize);
    card.text_info1 = &Parts::Label("Info1", tra, kInfoPos, kInfoSize, "", kInfoFontSize, Parts::kSoftText);
    engine::Image& box = w::image("Icon", tra, kBoxPos, kBoxSize, engine::Color::white());
    box.setRaycastTarget(false);
    box.setPreserveAspect(true);
    card.image_box = &box;
    card.text_guaranteed = &Parts::Label("GuaranteedInfo", tra, kGuaranteePos, kGuaranteeSize, "",
                                         kGuaranteeFontSize, kGuaranteeColor);
    engine::SceneObject& limit = w::object("Limit", tra, kLinePos, kLineSize);
    card.text_chance =
        &Parts::Label("Value", limit.transform(), {}, kLineSize, "", kLineFontSize, Parts::kSoftText);
    engine::SceneObject& freeTime = w::object("FreeTime", tra, kLinePos, kLineSize);
    card.text_freeTime =
        &Parts::Label("Value", freeTime.transform(), {}, kLineSize, "", kLineFontSize, Parts::kSoftText);

    engine::Button& free =
        DrawButton("Button_Free", tra, {-kButtonX, kUpperRowY}, kButtonSize, Parts::kFreeColor);
    card.text_info2 = &Parts::Label("Info", free.transform(), {}, kButtonSize, LobbyText::Get("draw_free"),
                                    kButtonFontSize);
    card.button_Free = &free;
    engine::Button& ads =
        DrawButton("Button_Ads", tra, {kButtonX, kUpperRowY}, kButtonSize, kVideoButtonColor);
    // The value line of the video button is a fixed text, so it is set once here and no card field
    // keeps it.
    engine::Text* unusedValue = nullptr;
    engine::Text* adsInfo = nullptr;
    IconButtonLines(ads, Parts::kVideoSprite, unusedValue, adsInfo, "Value");
    unusedValue->setText(LobbyText::Get("ui_free"));
    adsInfo->setText(LobbyText::ByKey(kOpenOneRow));
    card.button_Ads = &ads;
    engine::Button& key =
        DrawButton("Button_Key", tra, {-kButtonX, kLowerRowY}, kButtonSize, Parts::kKeyButtonColor);
    engine::Text* keyValue = nullptr;
    engine::Text* keyInfo = nullptr;
    IconButtonLines(key, "Sprite/key_white", keyValue, keyInfo, "KeyValue");
    keyInfo->setText(LobbyText::ByKey(kOpenOneRow));
    card.text_keyValue = keyValue;
    card.button_Key = &key;
    card.obj_RedPoint2 = &Parts::RedDot(key.transform(), kButtonSize).sceneObject();
    engine::Button& gem =
        DrawButton("Button_Gem", tra, {kButtonX, kLowerRowY}, kButtonSize, Parts::kGemButtonColor);
    engine::Text* gemValue = nullptr;
    engine::Text* gemInfo = nullptr;
    IconButtonLines(gem, Parts::kGemSprite, gemValue, gemInfo, "Value");
    card.text_gemValue = gemValue;
    card.text_btnInfo = gemInfo;
    card.button_Gem = &gem;
}

// Only trans_type2 is stored. InitData finds the other parts by path, such as "Button_Gem/Value"
// or "Limit/Value", so the object names here and the paths there must change together. The layout
// starts inactive because the first one is the default until InitData sees crate 3.
void BuildSecondKind(DrawCardItem& card, engine::Transform& root) {
    engine::SceneObject& type2 = w::fullScreen("trans_type2", root);
    card.trans_type2 = &Parts::Rect(type2);
    engine::Transform& tra = type2.transform();
    w::image("Panel", tra, {}, DrawCardItem::kTenDrawSize, Parts::kDailyColor).setRaycastTarget(false);
    w::image("BG", tra, kWideIconPos, kWideBackdropSize, engine::Color::white(), "Sprite/BG2")
        .setRaycastTarget(false);
    engine::Image& box = w::image("Icon", tra, kWideIconPos, kWideIconSize, engine::Color::white());
    box.setRaycastTarget(false);
    box.setPreserveAspect(true);
    Parts::Label("Name", tra, kWideNamePos, kWideTextSize, "", kNameFontSize);
    Parts::Label("Info1", tra, kWideInfoPos, kWideTextSize, "", kInfoFontSize, Parts::kSoftText);
    Parts::Label("GuaranteedInfo", tra, kWideGuaranteePos, kWideTextSize, "", kGuaranteeFontSize,
                 kGuaranteeColor);
    engine::SceneObject& limit = w::object("Limit", tra, kWideLimitPos, kWideTextSize);
    Parts::Label("Value", limit.transform(), {}, kWideTextSize, "", kLineFontSize, Parts::kSoftText);
    engine::Button& gem =
        DrawButton("Button_Gem", tra, kWideButtonPos, kWideButtonSize, Parts::kGemButtonColor);
    engine::Text* value = nullptr;
    engine::Text* info = nullptr;
    IconButtonLines(gem, Parts::kGemSprite, value, info, "Value");
    type2.setActive(false);
}

engine::SceneObject& Build(engine::Transform* parent) {
    engine::SceneObject& root =
        parent ? w::object(DrawCardItem::kRootName, *parent, {}, kCardSize)
               : engine::SceneObject::create<engine::RectTransform>(DrawCardItem::kRootName);
    Parts::Rect(root).setSizeDelta(kCardSize);
    auto& card = root.addComponent<DrawCardItem>();
    card.trans = &Parts::Rect(root);
    card.box1 = engine::Sprites::load("Sprite/box1");
    card.box2 = engine::Sprites::load("Sprite/box2");
    card.box3 = engine::Sprites::load("Sprite/box3");
    card.BG1 = engine::Sprites::load("Sprite/BG1");
    card.BG2 = engine::Sprites::load("Sprite/BG2");
    card.Key1 = engine::Sprites::load("Sprite/key_white");
    card.Key2 = engine::Sprites::load("Sprite/key_black");
    BuildFirstKind(card, root.transform());
    BuildSecondKind(card, root.transform());
    // Added to the root and not to either layout, so hiding a layout does not hide the dot.
    card.obj_RedPoint1 = &Parts::RedDot(root.transform(), kCardSize, "obj_RedPoint1").sceneObject();
    return root;
}

template <class T>
T* Child(engine::RectTransform* root, std::string_view path) {
    engine::Transform* found = root ? root->find(path) : nullptr;
    return found ? found->sceneObject().getComponent<T>() : nullptr;
}

// The label is the child of a holder object ("Limit" or "FreeTime"); the holder is what gets
// switched, along with everything in it.
void ShowParent(const engine::Ref<engine::Text>& text, bool shown) {
    engine::Transform* parent = text ? text->transform().parent() : nullptr;
    if (parent) parent->sceneObject().setActive(shown);
}

// Crate numbers start at 1 and the list at 0, so crate 3 is entry 2. Null comes back when there is
// no store data or no such entry. The pointer leads into the stored reply itself, so writes change
// shared data, and it has to be looked up again after anything that may replace that reply.
SupplyCrate* StoreEntry(int orderId) {
    AccountManager& account = AccountManager::Instance();
    if (!account.StoreData) return nullptr;
    std::vector<SupplyCrate>& crates = account.StoreData->body.store.supplyCrate;
    const int at = orderId - 1;
    return at >= 0 && at < static_cast<int>(crates.size()) ? &crates[at] : nullptr;
}

void RefreshTopBar() {
    auto* lobby = LobbyUIController::Instance();
    if (auto* top = lobby ? lobby->TopInfos.get() : nullptr) top->RefreshTextInfo(true);
}

}  // namespace

void DrawCardItem::RegisterPrefab() {
    engine::Prefabs::add(kPrefabPath, Build);
}

// Only the first "%s" is replaced: "Open %s more" with 7 finds it at position 5 and gives "Open 7
// more". A pattern without one gets the number at its end, so the count still shows.
std::string DrawCardItem::GuaranteeText(const std::string& pattern, int left) {
    const std::size_t at = pattern.find("%s");
    if (at == std::string::npos) return pattern + std::to_string(left);
    return pattern.substr(0, at) + std::to_string(left) + pattern.substr(at + 2);
}

// Call it once per built card, since Wire adds listeners and does not remove earlier ones. Without
// a store entry Free and Ads keep their values, 0 on a new card. A missing table row is logged,
// and the name and description then stay as they were.
void DrawCardItem::InitData(int itemId) {
    orderId = itemId;
    if (const SupplyCrate* entry = StoreEntry(orderId)) {
        Free = entry->totallyFree;
        Ads = entry->watchAds;
    }
    Key = PlayerData::PropsData.AriesChestKey;
    GoldKey = PlayerData::PropsData.BlackChestKey;
    const AccountManager& account = AccountManager::Instance();
    if (account.StoreData) {
        whiteGuarantee = account.StoreData->body.store.whiteSheepGuarantee;
        blackGuarantee = account.StoreData->body.store.blackSheepGuarantee;
    }
    const static_drawbox_data* row = static_drawbox_data::Find(orderId);
    if (!row) engine::Log::error("shop: no static_drawbox_data row " + std::to_string(orderId));
    if (orderId == kTenDrawCrate) {
        if (auto* t = trans.get()) t->setSizeDelta(kTenDrawSize);
        Parts::Show(trans_type1.get(), false);
        Parts::Show(trans_type2.get(), true);
        engine::RectTransform* type2 = trans_type2.get();
        // From here the shared fields point at the second layout's parts, so RefreshView and Draw
        // reach them without knowing the layout. The free, video and key buttons stay bound to the
        // first layout and are hidden with it.
        button_Gem = Child<engine::Button>(type2, "Button_Gem");
        text_name = Child<engine::Text>(type2, "Name");
        text_info1 = Child<engine::Text>(type2, "Info1");
        text_gemValue = Child<engine::Text>(type2, "Button_Gem/Value");
        image_box = Child<engine::Image>(type2, "Icon");
        text_btnInfo = Child<engine::Text>(type2, "Button_Gem/Info");
        text_chance = Child<engine::Text>(type2, "Limit/Value");
        text_guaranteed = Child<engine::Text>(type2, "GuaranteedInfo");
        price = row ? row->TenCostNum : 0;
        if (auto* t = text_btnInfo.get()) t->setText(LobbyText::ByKey(kOpenTenRow));
        if (auto* image = image_box.get()) image->setSprite(box3);
    } else {
        price = row ? row->OneCostNum : 0;
        if (auto* t = text_btnInfo.get()) t->setText(LobbyText::ByKey(kOpenOneRow));
        if (auto* image = image_box.get()) image->setSprite(orderId == kBlackCrate ? box2 : box1);
        if (auto* image = image_BG.get()) image->setSprite(orderId == kBlackCrate ? BG2 : BG1);
    }
    if (auto* t = text_gemValue.get()) t->setText("x " + std::to_string(price));
    if (row) {
        if (auto* t = text_name.get())
            t->setText(LobbyText::ByKey(TabGet::Get_static_language_list_ORDERID(row->Name)));
        if (auto* t = text_info1.get())
            t->setText(LobbyText::ByKey(TabGet::Get_static_language_list_ORDERID(row->Desc)));
    }
    if (auto* icon = Child<engine::Image>(trans_type1.get(), "Button_Key/Icon"))
        icon->setSprite(orderId == kWhiteCrate ? Key1 : Key2);
    // Must follow the rebinding and the price: RefreshView colours text_gemValue by comparing the
    // player's gems with price.
    RefreshView();
    supplyType_ = orderId == kTenDrawCrate ? kKindTen : kKindOne;
    analytics_.clear();
    Wire();
}

void DrawCardItem::Wire() {
    const struct {
        engine::Button* button;
        int type;
    } buttons[] = {{button_Free.get(), kFree},
                   {button_Ads.get(), kVideo},
                   {button_Key.get(), kKey},
                   {button_Gem.get(), kGems}};
    for (const auto& b : buttons) {
        if (!b.button) continue;
        engine::Button* pressed = b.button;
        const int type = b.type;
        b.button->onClick().addListener([this, type, pressed] { Draw(type, pressed); });
    }
}

void DrawCardItem::RefreshView() {
    Parts::Show(obj_RedPoint1.get(), Ads != 0 || Free != 0);
    // Keys are read from PlayerData on every refresh, so a key spent in OnClickBtnDraw shows up
    // without changing the card's copies there. Crate 3 counts 0 keys, which hides the key button.
    Key = PlayerData::PropsData.AriesChestKey;
    GoldKey = PlayerData::PropsData.BlackChestKey;
    const int keys = orderId == kWhiteCrate ? Key : orderId == kBlackCrate ? GoldKey : 0;
    Parts::Show(button_Key.get(), keys >= 1);
    if (auto* t = text_keyValue.get()) t->setText("x" + std::to_string(keys) + "/1");
    Parts::Show(button_Ads.get(), Ads != 0);
    // Also with no video draw left: a free button without a free draw would
    // send a draw the server refuses, and a free draw must not go unoffered.
    Parts::Show(button_Free.get(), Free != 0);
    // This is the same test Draw uses before it opens the shortage dialog: with a price of 300,
    // 299 gems show red and 300 show white.
    if (auto* t = text_gemValue.get()) t->setColor(PlayerData::Gem < price ? kRed : engine::Color::white());
    // Crate 3 has no countdown in its layout, so its draw count is always shown. The others show
    // the countdown only while no free draw is waiting.
    if (orderId == kTenDrawCrate) {
        ShowParent(text_chance, true);
    } else {
        ShowParent(text_freeTime, Free == 0);
        ShowParent(text_chance, Free != 0);
    }
    const AccountManager& account = AccountManager::Instance();
    if (auto* t = text_freeTime.get(); t && account.StoreData) {
        const auto& store = account.StoreData->body.store;
        const std::int64_t next = orderId == kWhiteCrate ? store.freeWhiteSheepBox : store.freeBlackSheepBox;
        const int seconds = AccountManager::GetResidueTime(account.GetNowTime(), next);
        t->setText(AccountManager::ToTimeFormat(static_cast<float>(seconds), true).value_or(""));
    }
    if (auto* t = text_chance.get()) {
        const SupplyCrate* entry = StoreEntry(orderId);
        t->setText(std::to_string(entry ? entry->currencyPay : 0) + "/" + std::to_string(kDrawLimit));
    }
    if (orderId == kWhiteCrate) sceneObject().setName(kWhiteCrateName);
    if (auto* t = text_guaranteed.get()) {
        const static_drawbox_data* row = static_drawbox_data::Find(orderId);
        // The line shows the draws left: with GuaranteesTimes 50 and a counter of 12 it reads 38.
        // Every crate except the first takes the black counter.
        const int counter = orderId == kWhiteCrate ? whiteGuarantee : blackGuarantee;
        const std::string pattern =
            LobbyText::ByKey(orderId == kWhiteCrate ? kWhiteGuaranteeRow : kBlackGuaranteeRow);
        t->setText(GuaranteeText(pattern, (row ? row->GuaranteesTimes : 0) - counter));
    }
    Parts::Show(obj_RedPoint2.get(), orderId == kWhiteCrate ? PlayerData::PropsData.AriesChestKey != 0
                                                            : PlayerData::PropsData.BlackChestKey != 0);
}

// Turns back on whichever button Draw switched off, each time the card is enabled.
void DrawCardItem::onEnable() {
    SetButtonsInteractable(true);
}

void DrawCardItem::SetButtonsInteractable(bool interactable) {
    for (engine::Button* b : {button_Ads.get(), button_Free.get(), button_Key.get(), button_Gem.get()}) {
        if (b) b->setInteractable(interactable);
    }
}

void DrawCardItem::Draw(int type, engine::Button* pressed) {
    if (drawGuard_.InFlight()) return;
    // The shortage is worked out before the animation and captured by value, so the dialog does
    // not need the card to be alive: a price of 300 with 120 gems reports 180 missing. Nothing is
    // sent, and the button stays on for another try.
    if (type == kGems && PlayerData::Gem < price) {
        const int missing = price - PlayerData::Gem;
        if (auto* t = trans.get()) {
            LobbyUIController::ClickAni(*t, [missing] {
                if (BuyTipPanel* dialog = BuyTipPanel::Instance())
                    dialog->OpenPanel(BuyTipPanel::kShortage, BuyTipPanel::kGems, missing);
            });
        }
        return;
    }
    // Stays off until OnReply sees a refusal or onEnable runs.
    if (pressed) pressed->setInteractable(false);
    if (type != kVideo) {
        SendDraw(type);
        return;
    }
    // The draw is sent from the video's callback and not before, and the Ref drops it if the card
    // has gone in the meantime.
    AdManager::Instance().ShowRewardVideo([self = engine::Ref<DrawCardItem>(this)] {
        if (self) self->SendDraw(kVideo);
    });
}

void DrawCardItem::SendDraw(int type) {
    // Copied into locals so that the request needs nothing from the card; the reply checks the Ref
    // before touching it.
    const int id = orderId;
    const std::string kind = supplyType_;
    const std::string pay = kPayTypes[type];
    const engine::Ref<DrawCardItem> self = this;
    drawGuard_.Send(
        [id, pay, kind](RequestGuard::Done done) {
            AccountManager::Instance().BuySupply(id, pay, kind, done);
        },
        [self, type] {
            if (self) self->OnReply(type);
        });
}

void DrawCardItem::OnReply(int type) {
    const auto& reply = AccountManager::Instance().SupplyData;
    // A missing reply and a non-zero code are handled alike, before any bookkeeping, so neither
    // takes gems, keys or a free draw from the player's local state.
    if (!reply || reply->header.code != 0) {
        // Refused: nothing was drawn or paid; the card shows what it held.
        engine::Log::error("shop: crate " + std::to_string(orderId) + " draw refused");
        SetButtonsInteractable(true);
        RefreshView();
        return;
    }
    OnClickBtnDraw(type);
    RefreshTopBar();
    SendAnalytics(type);
}

void DrawCardItem::OnClickBtnDraw(int type) {
    if (auto* t = trans.get()) {
        // Copied because the animation ends later, when SupplyData may already hold another reply.
        const std::vector<Backpack> drawn = AccountManager::Instance().SupplyData
                                                ? AccountManager::Instance().SupplyData->body.reward.backpack
                                                : std::vector<Backpack>{};
        LobbyUIController::ClickAni(*t, [self = engine::Ref<DrawCardItem>(this), drawn] {
            auto* lobby = LobbyUIController::Instance();
            if (auto* box = lobby && self ? lobby->OpenBoxPanel.get() : nullptr) box->OpenPanel(*self, drawn);
        });
    }
    AccountManager& account = AccountManager::Instance();
    switch (type) {
        case kFree:
            // Zeroed at once, so the refresh below hides the free button without waiting for the
            // store data requested next.
            Free = 0;
            account.GetStoreData(nullptr);
            break;
        case kVideo:
            Ads = 0;
            account.GetStoreData(nullptr);
            break;
        case kKey:
            if (orderId == kWhiteCrate) PlayerData::PropsData.changeAriesChestKey(-1);
            if (orderId == kBlackCrate) PlayerData::PropsData.changeBlackChestKey(-1);
            break;
        case kGems:
            // The test keeps the local balance from going below zero if it changed while the draw
            // was on its way.
            if (PlayerData::Gem >= price) PlayerData::Gem -= price;
            RefreshTopBar();
            break;
        default:
            break;
    }
    // The stored entry is changed, not a copy on the card, because RefreshView reads the count
    // from there: "500/999" becomes "499/999".
    if (SupplyCrate* entry = StoreEntry(orderId)) entry->currencyPay -= 1;
    KeepGuaranteeInStore();
    if (orderId == kWhiteCrate) {
        whiteGuarantee = account.SupplyData ? account.SupplyData->body.supplyCrateGuarantee : whiteGuarantee;
        RefreshView();
        return;
    }
    auto* lobby = LobbyUIController::Instance();
    ShopView* shop = lobby ? lobby->ShopView.get() : nullptr;
    if (!shop) {
        RefreshGuaranteed();
        RefreshView();
        return;
    }
    // A draw from crate 2 or 3 moves the counter they share, so the cards at positions 1 and 2
    // both take it and redraw. With no shop panel, only this card is updated. The size test covers
    // a shorter list.
    for (std::size_t i = 1; i <= 2 && i < shop->AllDraw.size(); ++i) {
        if (DrawCardItem* card = shop->AllDraw[i].get()) {
            card->RefreshGuaranteed();
            card->RefreshView();
        }
    }
}

void DrawCardItem::KeepGuaranteeInStore() const {
    AccountManager& account = AccountManager::Instance();
    if (!account.StoreData || !account.SupplyData) return;
    Store& store = account.StoreData->body.store;
    (orderId == kWhiteCrate ? store.whiteSheepGuarantee : store.blackSheepGuarantee) =
        account.SupplyData->body.supplyCrateGuarantee;
}

// Stores the reply's counter as the black one, so it may run only after a draw from crate 2 or 3;
// after a draw from crate 1 it would put that crate's counter here.
void DrawCardItem::RefreshGuaranteed() {
    const auto& reply = AccountManager::Instance().SupplyData;
    if (reply) blackGuarantee = reply->body.supplyCrateGuarantee;
}

// Free and video draws are reported by type alone, such as "DrawType_1". Key and gem draws both
// use "DrawType_3" and add the cost: a gem draw with CostId 5 and OneCostNum 0 gives
// "DrawType_3_DrawCost_5_CostNum_10".
void DrawCardItem::SendAnalytics(int type) {
    DrawIndex += 1;
    std::string value;
    if (type == kFree || type == kVideo) {
        value = "DrawType_" + std::to_string(type);
    } else {
        const static_drawbox_data* row = static_drawbox_data::Find(orderId);
        const int cost = type == kKey ? (row ? row->CostKey : 0) : (row ? row->CostId : 0);
        const int count = type == kKey || (row && row->OneCostNum != 0) ? kOneDrawCost : kTenDrawCost;
        value = "DrawType_3_DrawCost_" + std::to_string(cost) + "_CostNum_" + std::to_string(count);
    }
    // DrawIndex counts the card's accepted draws, so each pair gets its own key: the third draw of
    // crate 2 is "2_Index_3". The list is emptied in InitData, not here between draws.
    analytics_.emplace_back(std::to_string(orderId) + "_Index_" + std::to_string(DrawIndex), value);
    AnalysisManager::Instance().Analysis("DrawBox", analytics_);
}

}  // namespace game
