/*
 * Builds the dialog as one hidden object holding the elements of every layout, and shows a
 * different subset for each use. An OpenPanel overload stores the type and ids, has Hide switch
 * the elements, fills them in and ends in PopOpen. The buy handler later reads only that stored
 * state, so TipType and itemOrderId must always match what is on screen. A purchase checks the
 * wallet first, then passes through the one shared buyGuard_, and its reply callback takes the
 * price or adds the energy. Those callbacks hold a Ref where they need the panel, since a reply
 * can arrive after it is gone.
 */
#include "lobby/shell/BuyTipPanel.h"

#include <string>

#include "account/AccountManager.h"
#include "account/services/AdManager.h"
#include "account/services/AnalysisManager.h"
#include "core/audio/SoundManager.h"
#include "core/data/BattleTables.h"
#include "core/data/LobbyTables.h"
#include "core/data/TabGet.h"
#include "core/state/PlayerData.h"
#include "core/state/UIConst.h"
#include "engine/base/Log.h"
#include "engine/scene/Prefabs.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Widgets.h"
#include "lobby/shell/LobbyScreens.h"
#include "lobby/shell/LobbyText.h"
#include "lobby/shell/LobbyUIController.h"
#include "lobby/shell/RewardOnLobbyPanel.h"
#include "lobby/shell/TopInfo.h"
#include "lobby/shell/UIFX_ItemFlock.h"
#include "lobby/shop/ShopView.h"

namespace game {
namespace {

namespace w = engine::widgets;

// Layout of the dialog, in canvas units.
constexpr engine::Vec2 kBodySize{820, 720};
constexpr engine::Vec2 kTitleSize{620, 110};
constexpr float kTitleY = 275;
constexpr int kTitleFontSize = 46;
constexpr engine::Vec2 kCloseSize{84, 84};
constexpr engine::Vec2 kClosePos{360, 310};
constexpr engine::Color kCloseColor{0.62f, 0.24f, 0.22f, 1};
constexpr engine::Vec2 kBoxSize{220, 220};
constexpr float kBoxY = 100;
constexpr float kAmountY = -50;
constexpr engine::Vec2 kAmountSize{600, 70};
constexpr int kAmountFontSize = 48;
constexpr engine::Vec2 kItemsSize{720, 170};
constexpr engine::Vec2 kLineSize{700, 140};
constexpr float kLineY = -60;
constexpr int kLineFontSize = 40;
constexpr engine::Color kLackColor{1, 0.84f, 0.31f, 1};
constexpr engine::Vec2 kButtonSize{340, 120};
constexpr float kButtonY = -220;
constexpr float kPairX = 190;  // buy and jump side by side in the shortage
constexpr engine::Color kBuyColor{0.24f, 0.52f, 0.30f, 1};
constexpr engine::Color kJumpColor{0.22f, 0.40f, 0.66f, 1};
constexpr engine::Vec2 kPriceIconSize{64, 64};
constexpr float kPriceIconX = -80;
constexpr float kPriceX = 40;
constexpr int kButtonFontSize = 44;
// The energy layout: a row for gems and one for a video.
constexpr engine::Vec2 kRowSize{720, 190};
constexpr float kGemRowY = 90;
// Rows are 190 tall, so the gem row ends at 90 - 95 = -5 and this one starts at -130 + 95 = -35,
// which leaves a gap of 30 units.
constexpr float kAdsRowY = -130;
constexpr engine::Color kRowColor{0.12f, 0.15f, 0.22f, 1};
constexpr engine::Vec2 kRowIconSize{110, 110};
constexpr float kRowIconX = -290;
constexpr float kGainX = -110;
constexpr engine::Vec2 kGainSize{220, 60};
constexpr float kChanceY = -50;
constexpr engine::Vec2 kRowButtonSize{250, 110};
constexpr float kRowButtonX = 215;

constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kGreen{0, 1, 0, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};

// The opening pop.
constexpr float kPopScale = 1.1f;
constexpr float kPopSeconds = 0.2f;

constexpr int kCloseSound = 33;
constexpr int kFlockSize = 20;

// static_config_value keys.
constexpr const char* kEnergyPerGemBuy = "12";
constexpr const char* kEnergyPerVideo = "13";
constexpr const char* kEnergyGemPrice = "14";

// static_product_data CostId values, and the item key of gems.
constexpr int kCostGems = 2;
// Not the same numbering as kCoins and kGems: gems are 2 in both, but coins are 3 here and 1
// there, so a CostId has to be translated before it is passed on as a shortage currency.
constexpr int kCostCoins = 3;
constexpr int kGemItem = 2;

// purchaseEnergy pay kinds.
constexpr int kPayGems = 4;
constexpr int kPayVideo = 2;
// The same pay kind as kPayGems, as text, because BuyGold and BuyRandomItem are given a string
// where purchaseEnergy is given a number.
constexpr const char* kPayGemsText = "4";

constexpr int kSecondsPerMinute = 60;

// A missing row or an unreadable value is logged and read as 0, so callers need no error path of
// their own.
int ConfigInt(const char* key) {
    const static_config_value* row = static_config_value::Find(key);
    if (!row) {
        engine::Log::error(std::string("buy dialog: no config value ") + key);
        return 0;
    }
    try {
        // stoi stops at the first character that is not a digit, so "30x" reads as 30; text
        // without a leading number and values too large for an int throw and end in the handler
        // below.
        return std::stoi(row->Value);
    } catch (const std::exception&) {
        engine::Log::error(std::string("buy dialog: config value ") + key + " is not a number");
        return 0;
    }
}

std::string EnglishOf(const std::string& languageId) {
    const static_language_list* row = static_language_list::Find(BuyTipPanel::GetLanguageOrderId(languageId));
    // Falls back to the id itself, so a text missing from the table still leaves something
    // readable in the title.
    return row ? row->En : languageId;
}

std::string PictureOfItem(int key) {
    const static_item_data* row = static_item_data::Find(key);
    return row ? "Sprite/" + row->Pic : std::string();
}

void Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (auto* o = object.get()) o->setActive(shown);
}

template <class T>
void Show(const engine::Ref<T>& widget, bool shown) {
    // Switches the whole scene object, children included, not just the component. The local w
    // hides the namespace alias of that name inside this function.
    if (auto* w = widget.get()) w->sceneObject().setActive(shown);
}

engine::Button& LabelledButton(const char* name, engine::Transform& parent, engine::Vec2 pos,
                               engine::Vec2 size, engine::Color color, const std::string& label) {
    engine::Button& button = w::button(name, parent, pos, size, color);
    w::text("Label", button.transform(), {}, size, label, kButtonFontSize);
    return button;
}

// One energy row: icon, the fixed gain, the chance count and its button.
engine::Text& EnergyRow(engine::Transform& group, const char* name, float y, const char* icon, int gain,
                        engine::Ref<engine::Button>& button, const char* buttonName,
                        const std::string& label) {
    engine::Image& row = w::image(name, group, {0, y}, kRowSize, kRowColor);
    row.setRaycastTarget(false);
    w::image("icon", row.transform(), {kRowIconX, 0}, kRowIconSize, kWhite, icon).setRaycastTarget(false);
    w::text("gain", row.transform(), {kGainX, 25}, kGainSize,
            "+" + std::to_string(gain) + " " + LobbyText::Get("ui_energy"), kLineFontSize);
    w::text("chanceLabel", row.transform(), {kGainX - 30, kChanceY}, kGainSize, LobbyText::Get("ui_chances"),
            kLineFontSize - 10, engine::TextAnchor::MiddleRight);
    // The count is 80 wide and centred at -110 + 105 = -5, so it ends at 35, clear of the button,
    // whose left edge is at 215 - 125 = 90.
    engine::Text& chance =
        w::text("chance", row.transform(), {kGainX + 105, kChanceY}, {80, 60}, "0", kLineFontSize);
    button = &LabelledButton(buttonName, row.transform(), {kRowButtonX, 0}, kRowButtonSize, kBuyColor, label);
    return chance;
}

engine::SceneObject& Build(engine::Transform* parent) {
    engine::SceneObject& root = LobbyScreens::Panel(parent, BuyTipPanel::kRootName);
    auto& panel = root.addComponent<BuyTipPanel>();
    // The shade (child 0) is the big close button.
    panel.button_closeBig = &root.transform().child(0)->sceneObject().addComponent<engine::Button>();
    engine::Transform& body = LobbyScreens::PanelBody(root, kBodySize).transform();
    panel.text_name = &w::text("text_name", body, {0, kTitleY}, kTitleSize, "", kTitleFontSize,
                               engine::TextAnchor::MiddleCenter, LobbyScreens::kTitleColor);
    panel.button_close = &LabelledButton("button_close", body, kClosePos, kCloseSize, kCloseColor, "X");

    engine::SceneObject& box = w::object("reward", body, {0, kBoxY}, kBoxSize);
    // The cast is unchecked: it relies on w::object giving its node a RectTransform.
    panel.reward = static_cast<engine::RectTransform*>(&box.transform());
    panel.image_itemBG = &w::image("image_itemBG", box.transform(), {}, kBoxSize, kWhite);
    panel.image_itemIcon = &w::image("image_itemIcon", box.transform(), {}, kBoxSize, kWhite);
    panel.image_itemBG->setRaycastTarget(false);
    panel.image_itemIcon->setRaycastTarget(false);

    // Takes the same place as the reward box above, so only one of the two may be shown at a time;
    // the product layout swaps them.
    engine::SceneObject& items = w::object("itemTrans", body, {0, kBoxY}, kItemsSize);
    auto& row = items.addComponent<engine::HorizontalLayoutGroup>();
    row.spacing = 20;
    row.childAlignment = engine::TextAnchor::MiddleCenter;
    panel.itemTrans = static_cast<engine::RectTransform*>(&items.transform());

    panel.rewardValue = &w::text("rewardValue", body, {0, kAmountY}, kAmountSize, "", kAmountFontSize);

    // Label and amount share this parent so that Hide can switch both at once. It reaches the
    // parent through TipValue, so TipValue must stay a direct child.
    engine::SceneObject& line = w::object("tipLine", body, {0, kLineY}, kLineSize);
    w::text("label", line.transform(), {0, 30}, {kLineSize.x, 60}, "", kLineFontSize);
    panel.TipValue = &w::text("TipValue", line.transform(), {0, -35}, {kLineSize.x, 70}, "0", kAmountFontSize,
                              engine::TextAnchor::MiddleCenter, kLackColor);

    engine::Button& buy = w::button("button_buy", body, {0, kButtonY}, kButtonSize, kBuyColor);
    // Hide finds this text by the name "Label" and shows it only when the price icon and Value,
    // which sit on the same button, are hidden.
    w::text("Label", buy.transform(), {}, kButtonSize, LobbyText::Get("ui_confirm"), kButtonFontSize);
    panel.image_icon = &w::image("image_icon", buy.transform(), {kPriceIconX, 0}, kPriceIconSize, kWhite);
    panel.image_icon->setRaycastTarget(false);
    panel.Value = &w::text("Value", buy.transform(), {kPriceX, 0}, {200, 80}, "0", kButtonFontSize);
    panel.button_buy = &buy;
    panel.button_jump = &LabelledButton("button_jump", body, {kPairX, kButtonY}, kButtonSize, kJumpColor,
                                        LobbyText::Get("ui_go_to_shop"));

    engine::SceneObject& group = w::object("energy", body, {0, -20}, {kRowSize.x, 460});
    panel.energy = &group;
    // Gains and gem price are written into the row texts here and not refreshed on opening, so the
    // config tables must be loaded before the panel is built; otherwise the rows read 0.
    panel.tex_BuyChance = &EnergyRow(
        group.transform(), "gemRow", kGemRowY, "Sprite/gem", ConfigInt(kEnergyPerGemBuy), panel.btn_Buy,
        "btn_Buy", std::to_string(ConfigInt(kEnergyGemPrice)) + " " + LobbyText::Get("ui_gem_shop"));
    panel.tex_AdsChance =
        &EnergyRow(group.transform(), "adsRow", kAdsRowY, "Sprite/item_energy", ConfigInt(kEnergyPerVideo),
                   panel.btn_Ads, "btn_Ads", LobbyText::Get("ui_watch_video"));

    panel.Bg_purple = engine::Sprites::load("Sprite/quality_bg_3");
    panel.Bg_green = engine::Sprites::load("Sprite/quality_bg_1");
    // Stays hidden until PopOpen activates it.
    root.setActive(false);
    return root;
}

}  // namespace

void BuyTipPanel::RegisterPrefab() {
    engine::Prefabs::add(kPrefabPath, Build);
}

void BuyTipPanel::awake() {
    // The panel that wakes last becomes the instance.
    instance_ = this;
}

// The listeners capture a bare this, which holds because all these buttons sit below the panel's
// own object.
void BuyTipPanel::start() {
    if (auto* b = button_close.get()) b->onClick().addListener([this] { OnClickBtnClose(); });
    if (auto* b = button_closeBig.get()) b->onClick().addListener([this] { OnClickBtnClose(); });
    if (auto* b = button_buy.get()) b->onClick().addListener([this] { OnClickBtnBuy(); });
    // The energy row's button shares the handler of button_buy; TipType, not the button pressed,
    // decides what is bought.
    if (auto* b = btn_Buy.get()) b->onClick().addListener([this] { OnClickBtnBuy(); });
    if (auto* b = button_jump.get()) b->onClick().addListener([this] { OnClickBtnJump(); });
    if (auto* b = btn_Ads.get()) b->onClick().addListener([this] { OnClickBtnAds(); });
}

int BuyTipPanel::GetLanguageOrderId(const std::string& key) {
    const int count =
        static_language_list::Tables ? static_cast<int>(static_language_list::Tables->size()) : 0;
    // Tries the keys from 1 up to the row count, so the table must be keyed without gaps: with
    // three rows keyed 1, 2 and 5, the last would not be reached. The lowest key wins when an id
    // occurs twice.
    for (int i = 1; i <= count; ++i) {
        const static_language_list* row = static_language_list::Find(i);
        if (row && row->LanguageId == key) return i;
    }
    return 0;
}

int BuyTipPanel::GetLevelPassedOrderID(int level) {
    const int count = static_award_level::Tables ? static_cast<int>(static_award_level::Tables->size()) : 0;
    // Depends on gapless keys from 1 in the same way as the language lookup.
    for (int i = 1; i <= count; ++i) {
        const static_award_level* row = static_award_level::Find(i);
        if (row && row->Level == level) return i;
    }
    return 0;
}

// Sets each element on or off from tipType alone, so nothing carries over from the previous
// layout. A shortage gets the reward box, the tip line and two buttons; energy gets only the title
// and its group; 0 leaves none of them shown.
void BuyTipPanel::Hide(int tipType) {
    const bool shortage = tipType == kShortage;
    const bool pack = tipType == kGoldPack || tipType == kProduct;
    Show(text_name, !shortage && tipType != 0);
    Show(Value, pack);
    Show(image_icon, pack);
    Show(reward, shortage || pack);
    Show(button_buy, shortage || pack);
    Show(button_jump, shortage);
    if (auto* line = TipValue.get()) line->transform().parent()->sceneObject().setActive(shortage);
    // Off for every type: the product overload turns it on itself, after calling this.
    Show(itemTrans, false);
    Show(rewardValue, pack);
    Show(energy, tipType == kEnergy);
    // The buy button's own label stands in for the price where none is shown.
    if (auto* buy = button_buy.get()) {
        if (engine::Transform* label = buy->transform().find("Label")) label->sceneObject().setActive(!pack);
        // In a shortage the 340-wide button moves to -190 and spans -360 to -20, beside the jump
        // button at 20 to 360; otherwise it is centred.
        static_cast<engine::RectTransform&>(buy->transform())
            .setAnchoredPosition({shortage ? -kPairX : 0, kButtonY});
    }
}

void BuyTipPanel::PopOpen() {
    engine::Transform* body = transform().child(LobbyScreens::kBodyIndex);
    // Activated before the body is looked up, so a panel without a body still opens, only without
    // the animation.
    sceneObject().setActive(true);
    if (!body) return;
    // Starting from zero makes every opening look alike: up to 1.1 in 0.2 s, then back to 1 in
    // another 0.2 s.
    body->setLocalScale(engine::Vec3{0, 0, 0});
    engine::Sequence pop = engine::tween::sequence();
    pop.append(engine::tween::scale(*body, kPopScale, kPopSeconds));
    pop.append(engine::tween::scale(*body, 1.0f, kPopSeconds));
    pop.setTarget(*body);
}

// Deactivates without destroying, so the stored ids, the chance counts and a request still held by
// buyGuard_ outlive closing, and the panel can be reopened at once as a shortage.
void BuyTipPanel::Close() {
    sceneObject().setActive(false);
}

void BuyTipPanel::OpenPanel(int tipType, int type, int value) {
    TipType = tipType;
    currencyType = type;
    // The layout is fixed by the overload; the tipType argument is only stored, for the buy
    // handler to switch on.
    Hide(kShortage);
    const bool gems = type == kGems;
    if (auto* bg = image_itemBG.get()) {
        bg->setSprite(gems ? Bg_purple : Bg_green);
    }
    if (auto* icon = image_itemIcon.get()) {
        icon->setSprite(gems ? "Sprite/gem" : "Sprite/coin");
        icon->setNativeSize();
    }
    if (auto* text = TipValue.get()) {
        text->setText(std::to_string(value));
        // Found by name beside TipValue, in lower case as Build created it, unlike the "Label" of
        // the buttons.
        if (engine::Transform* label = text->transform().parent()->find("label")) {
            if (auto* t = label->sceneObject().getComponent<engine::Text>())
                t->setText(LobbyText::Get(gems ? "ui_not_enough_gems" : "ui_not_enough_gold"));
        }
    }
    PopOpen();
}

int BuyTipPanel::GoldPackAmount(int orderId) {
    const static_gold_purchase* row = static_gold_purchase::Find(orderId);
    const static_award_level* rate =
        static_award_level::Find(GetLevelPassedOrderID(PlayerData::LockLevelCount));
    if (!row || !rate) return 0;
    // The factor 60 turns hours into minutes: 2 reward hours at 50 gold per minute give 2 * 50 *
    // 60 = 6000. The rate comes from the award row whose Level equals LockLevelCount; without that
    // row or the pack's own, the amount is 0.
    return row->RewardHours * rate->GoldPerMin * kSecondsPerMinute;
}

void BuyTipPanel::OpenPanel(int tipType, int orderId) {
    TipType = tipType;
    itemOrderId = orderId;
    Hide(kGoldPack);
    const static_gold_purchase* row = static_gold_purchase::Find(orderId);
    // Returns before PopOpen, so an unknown pack is logged and does not open the dialog.
    if (!row) {
        engine::Log::error("buy dialog: no gold pack " + std::to_string(orderId));
        return;
    }
    if (auto* text = text_name.get()) text->setText(EnglishOf(row->GoldDesc));
    if (auto* text = rewardValue.get()) text->setText(PlayerData::GetValueShowText(GoldPackAmount(orderId)));
    if (auto* text = Value.get()) {
        text->setText(std::to_string(row->Cost));
        // Red is only a hint: the button stays usable, and pressing it leads to the shortage
        // layout.
        text->setColor(PlayerData::Gem < row->Cost ? kRed : kWhite);
    }
    if (auto* bg = image_itemBG.get()) bg->setSprite(Bg_green);
    if (auto* icon = image_itemIcon.get()) {
        // The picture name ends in the row key, so each pack needs a sprite with its own number.
        icon->setSprite("Sprite/RZ_SD_jinbi_" + std::to_string(orderId));
        icon->setNativeSize();
    }
    if (auto* icon = image_icon.get()) {
        // Gold packs are paid in gems only, so the icon is fixed here, while a product looks its
        // own up from CostId.
        icon->setSprite(PictureOfItem(kGemItem));
        icon->setNativeSize();
    }
    PopOpen();
}

void BuyTipPanel::OpenPanel(int tipType, const Reward& preview, int orderId) {
    TipType = tipType;
    itemOrderId = orderId;
    // Uses the pack layout for title, price and amount, then swaps the single reward box for the
    // item row. The swap must come after Hide, which sets both.
    Hide(kGoldPack);
    Show(reward, false);
    Show(itemTrans, true);
    if (auto* items = itemTrans.get()) {
        // The row is filled anew on each opening; without this the items of the previous product
        // would remain beside the new ones.
        LobbyScreens::DestroyChildren(*items);
        if (auto* lobby = LobbyUIController::Instance()) lobby->ShowRewardItem(preview, *items, false, true);
        if (auto* row = items->sceneObject().getComponent<engine::HorizontalLayoutGroup>()) row->layoutNow();
    }
    const static_product_data* product = static_product_data::Find(orderId);
    if (!product) {
        engine::Log::error("buy dialog: no product " + std::to_string(orderId));
        PopOpen();
        return;
    }
    if (auto* text = text_name.get()) text->setText(EnglishOf(product->ProductName));
    if (auto* icon = image_icon.get()) {
        // CostId is a cost kind, not a key of the item table, so it is translated before the
        // picture is looked up.
        icon->setSprite(PictureOfItem(TabGet::Get_static_item_data_ORDERID(product->CostId)));
        icon->setNativeSize();
    }
    const std::vector<int> rows = TabGet::Get_static_reward_data_ORDERIDs(product->Reward);
    const static_reward_data* first = rows.empty() ? nullptr : static_reward_data::Find(rows.front());
    // Only the first reward row supplies the amount, even when the product has several; with no
    // rows the text is cleared.
    if (auto* text = rewardValue.get())
        text->setText(first ? "x" + PlayerData::GetValueShowText(first->ItemMinNum) : std::string());
    if (auto* text = Value.get()) {
        text->setText(std::to_string(product->CostNum));
        // The gold pack layout may have left this shared text red.
        text->setColor(kWhite);
    }
    PopOpen();
}

void BuyTipPanel::OpenPanel(int tipType) {
    TipType = tipType;
    Hide(kEnergy);
    const AccountManager& account = AccountManager::Instance();
    // Without the reply the counts keep their last values, which are 0 at first and so appear in
    // red.
    if (account.PurchaseEnergyData) {
        buyEnergyChance = account.PurchaseEnergyData->body.purchaseEnergy.currencyPay;
        adsEnergyChance = account.PurchaseEnergyData->body.purchaseEnergy.watchAds;
    }
    if (auto* text = text_name.get()) text->setText(LobbyText::Get("ui_buy_energy"));
    const struct {
        engine::Text* text;
        int chances;
    } counts[] = {{tex_BuyChance.get(), buyEnergyChance}, {tex_AdsChance.get(), adsEnergyChance}};
    for (const auto& count : counts) {
        if (!count.text) continue;
        count.text->setText(std::to_string(count.chances));
        count.text->setColor(count.chances > 0 ? kGreen : kRed);
    }
    PopOpen();
}

void BuyTipPanel::OnClickBtnClose() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(kCloseSound);
    Close();
}

void BuyTipPanel::OnClickBtnJump() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(LobbyUIController::kClickSound);
    Close();
    // Only the shortage overload sets currencyType, and the jump button is shown only in that
    // layout, so the value belongs to the shortage on screen.
    if (currencyType != kCoins && currencyType != kGems) return;
    auto* lobby = LobbyUIController::Instance();
    if (auto* shop = lobby ? lobby->ShopView.get() : nullptr)
        shop->OpenShopToSpecificPos(currencyType == kCoins ? 0.0f : 0.1f);
}

void BuyTipPanel::OnClickBtnBuy() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(LobbyUIController::kClickSound);
    switch (TipType) {
        case kGoldPack:
            BuyGoldPack();
            break;
        case kProduct:
            BuyProduct();
            break;
        case kEnergy:
            BuyEnergy();
            break;
        default:
            break;
    }
}

void BuyTipPanel::BuyGoldPack() {
    const static_gold_purchase* row = static_gold_purchase::Find(itemOrderId);
    if (!row) return;
    // With 30 gems and a cost of 80 the dialog closes and reopens as a shortage of 50, and nothing
    // is sent.
    if (PlayerData::Gem < row->Cost) {
        Close();
        OpenPanel(kShortage, kGems, row->Cost - PlayerData::Gem);
        return;
    }
    const int id = itemOrderId;
    const int cost = row->Cost;
    // Id and cost are copied into the callbacks, so a later OpenPanel cannot change the purchase
    // under way. The gems go down in the second callback, which needs no panel. When Send refuses,
    // the dialog stays open and no popup appears.
    if (!buyGuard_.Send(
            [id](RequestGuard::Done done) { AccountManager::Instance().BuyGold(id, kPayGemsText, done); },
            [cost] { PlayerData::Gem -= cost; }))
        return;
    Close();
    // The popup shows the pack's amount at once; the wallet takes the server's reward on the reply.
    goldPackReward_ = Reward{};
    // The same calculation that filled the dialog, so the popup repeats the amount the player saw.
    goldPackReward_.gold = GoldPackAmount(id);
    auto* lobby = LobbyUIController::Instance();
    if (auto* popup = lobby ? lobby->RewardOnLobbyPanel.get() : nullptr) popup->OpenPanel(goldPackReward_);
}

void BuyTipPanel::BuyProduct() {
    const static_product_data* product = static_product_data::Find(itemOrderId);
    if (!product) return;
    const int price = product->CostNum;
    // Only coins and gems are checked against the wallet. With 420 coins and a price of 500, the
    // dialog turns into a shortage of 80. Any other CostId goes straight to the server, and the
    // callback then deducts nothing locally.
    if (product->CostId == kCostCoins && PlayerData::Coin < price) {
        Close();
        OpenPanel(kShortage, kCoins, price - PlayerData::Coin);
        return;
    }
    if (product->CostId == kCostGems && PlayerData::Gem < price) {
        Close();
        OpenPanel(kShortage, kGems, price - PlayerData::Gem);
        return;
    }
    // Two different ids: ProductId is what the server is sent, OrderId is the table key by which
    // the shop finds the card to mark as sold out.
    const int productId = product->ProductId;
    const int productKey = product->OrderId;
    const int costId = product->CostId;
    const engine::Ref<BuyTipPanel> self = this;
    buyGuard_.Send(
        [productId](RequestGuard::Done done) {
            AccountManager::Instance().BuyRandomItem(productId, kPayGemsText, done);
        },
        [self, costId, price, productKey] {
            // Taken from the wallet before self is tested, so the balance follows the purchase
            // even when the panel no longer exists.
            if (costId == kCostGems) PlayerData::Gem -= price;
            if (costId == kCostCoins) PlayerData::Coin -= price;
            auto* lobby = LobbyUIController::Instance();
            // Closes on the reply, not on sending as the gold pack does, because the popup needs
            // the reward that the server returns.
            if (self) self->Close();
            const AccountManager& account = AccountManager::Instance();
            if (auto* popup = lobby ? lobby->RewardOnLobbyPanel.get() : nullptr;
                popup && account.BuyRandomItemData)
                popup->OpenPanel(account.BuyRandomItemData->body.reward);
            // Must follow the deduction above, or the bar would show the old balance.
            if (auto* top = lobby ? lobby->TopInfos.get() : nullptr) top->RefreshTextInfo();
            // The daily-shop card of the product is sold out once the server sold it.
            if (auto* shop = lobby ? lobby->ShopView.get() : nullptr;
                shop && account.BuyRandomItemData && account.BuyRandomItemData->header.code == 0)
                shop->SoldOut(productKey);
        });
}

void BuyTipPanel::BuyEnergy() {
    const int price = ConfigInt(kEnergyGemPrice);
    if (PlayerData::Gem < price) {
        Close();
        OpenPanel(kShortage, kGems, price - PlayerData::Gem);
        return;
    }
    // Checked after the price, so a player short of gems sees the shortage even with no chances
    // left; with enough gems and no chances the press does nothing.
    if (buyEnergyChance == 0) return;
    const engine::Ref<BuyTipPanel> self = this;
    buyGuard_.Send([](RequestGuard::Done done) { AccountManager::Instance().purchaseEnergy(kPayGems, done); },
                   [self, price] {
                       // The gems are deducted whether or not the panel still exists; the chance
                       // count and the flying energy need it.
                       PlayerData::Gem -= price;
                       if (!self) return;
                       self->buyEnergyChance -= 1;
                       self->EnergyBought(ConfigInt(kEnergyPerGemBuy));
                   });
}

void BuyTipPanel::OnClickBtnAds() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(LobbyUIController::kClickSound);
    // The guard is asked before the video starts, so that nobody watches one while an earlier
    // purchase would keep its request from being sent.
    if (TipType != kEnergy || adsEnergyChance == 0 || buyGuard_.InFlight()) return;
    const engine::Ref<BuyTipPanel> self = this;
    AdManager::Instance().ShowRewardVideo([self] {
        AnalysisManager::Instance().Analysis("VideoEvent",
                                             AnalysisParams{{"WatchVideoTimes", "VideoFinish"}});
        // Tested here and again in the reply, because the panel can disappear during the video as
        // well as during the request.
        if (!self) return;
        self->buyGuard_.Send(
            [](RequestGuard::Done done) { AccountManager::Instance().purchaseEnergy(kPayVideo, done); },
            [self] {
                if (!self) return;
                self->adsEnergyChance -= 1;
                self->EnergyBought(ConfigInt(kEnergyPerVideo));
            });
    });
}

void BuyTipPanel::EnergyBought(int gained) {
    // Added before anything visual, so the energy counts even when the lobby, the flock or the bar
    // is absent and the function returns early.
    PlayerData::Energy += gained;
    Close();
    auto* lobby = LobbyUIController::Instance();
    if (!lobby) return;
    auto* flock = lobby->UIFX_ItemFlock.get();
    auto* top = lobby->TopInfos.get();
    engine::Button* target = top ? top->btn_addEnergy.get() : nullptr;
    if (!flock || !target) return;
    const engine::Vec3 world = target->transform().position();
    // The flock takes local points, so the button's position is converted first. Its world x and y
    // are passed as a screen point, which assumes a canvas where the two coincide.
    const engine::Vec2 end = UIConst::GetScreenPointToLocalPoint({world.x, world.y});
    const engine::Ref<TopInfo> bar = top;
    // The bar is refreshed from the flock's callback, not here, so its number does not change
    // ahead of the flying icons. The Ref covers a bar that is gone by then.
    flock->SpawnItem1Flock(kFlockSize, {0, 0, 0}, {end.x, end.y, 0}, UIFX_ItemFlock::kEnergy, [bar] {
        if (bar) bar.get()->RefreshTextInfo();
    });
}

}  // namespace game
