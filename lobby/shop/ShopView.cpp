/*
 * Builds the shop's scroll list and keeps its cards current. Build lays out the empty sections and
 * stores references to them in the view; on the first start, Init adds the titles and makes the
 * daily, crate and gold cards from their prefabs, so RegisterPrefab has to run before that. Init
 * then sets isFit, which releases a ToSpecificPos routine waiting to scroll. Each enabling
 * refreshes the crate cards and the countdown text, and disabling turns the cards' free offers
 * into the tab's red dot.
 */
#include "lobby/shop/ShopView.h"

#include <cmath>
#include <string>

#include "account/AccountManager.h"
#include "core/common/VaskAlgo.h"
#include "core/data/LobbyTables.h"
#include "core/state/PlayerData.h"
#include "engine/base/Log.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Widgets.h"
#include "lobby/shell/DownBtns.h"
#include "lobby/shell/GuideManager.h"
#include "lobby/shell/LobbyScreens.h"
#include "lobby/shell/LobbyText.h"
#include "lobby/shell/LobbyUIController.h"
#include "lobby/shop/DrawCardItem.h"
#include "lobby/shop/ShopCardParts.h"
#include "lobby/shop/ShopItem1.h"
#include "lobby/shop/ShopItem3.h"

namespace game {
namespace {

namespace w = engine::widgets;
using Parts = ShopCardParts;

// Layout, in canvas units. The list runs under the top bar and the tab bar;
// the content's padding keeps its ends clear of them.
constexpr float kTopPadding = 190;
constexpr float kBottomPadding = 230;
constexpr float kSectionSpacing = 36;
constexpr float kRowSpacing = 24;
constexpr float kSidePadding = 30;
constexpr engine::Vec2 kBannerSize{1080, 330};
constexpr int kBannerFontSize = 72;
constexpr engine::Vec2 kTitleSize{1020, 110};
constexpr engine::Vec2 kTitleTextPos{-250, 0};
constexpr engine::Vec2 kTitleTextSize{480, 100};
constexpr int kTitleFontSize = 52;
constexpr engine::Color kTitleColor{0.16f, 0.22f, 0.36f, 1};
constexpr engine::Color kTitleTextColor{1.0f, 0.86f, 0.42f, 1};
constexpr engine::Vec2 kCountdownPos{230, 0};
constexpr engine::Vec2 kCountdownSize{520, 64};
constexpr int kCountdownFontSize = 30;
// The cell sizes come from the card classes, so a card that changes size takes its grid row along.
constexpr engine::Vec2 kDailyCell = ShopItem1::kCardSize;
constexpr int kDailyColumns = 3;
constexpr engine::Vec2 kCrateCell = DrawCardItem::kCardSize;
constexpr engine::Vec2 kGoldCell = ShopItem3::kCardSize;
constexpr engine::Vec2 kArrowSize{90, 90};
constexpr float kArrowX = 470;

constexpr std::int64_t kTicksPerDay = DateTime::kTicksPerDay;
constexpr int kSecondsPerDay = 86400;

// Starts with height 0. Init gives the daily, crate and gold sections their real height through
// RefreshSizeDelta once their cards exist.
engine::RectTransform& Section(const char* name, engine::Transform& content, float spacing = kRowSpacing) {
    engine::SceneObject& section = w::object(name, content, {}, {kTitleSize.x, 0});
    auto& column = section.addComponent<engine::VerticalLayoutGroup>();
    column.spacing = spacing;
    column.childAlignment = engine::TextAnchor::UpperCenter;
    return Parts::Rect(section);
}

// A row (or grid) of cards; its height is what its cards need.
engine::RectTransform& Row(const char* name, engine::Transform& section, engine::Vec2 cell, int columns,
                           int rows) {
    // Gaps lie only between rows, hence rows - 1. The gold row has one row of 480 high cells and
    // no gap, so 480; its three 320 wide columns and two gaps of 24 take 1008 of the 1020 width.
    const float height = cell.y * static_cast<float>(rows) + kRowSpacing * static_cast<float>(rows - 1);
    engine::SceneObject& row = w::object(name, section, {}, {kTitleSize.x, height});
    auto& grid = row.addComponent<engine::GridLayoutGroup>();
    grid.cellSize = cell;
    grid.spacing = {kRowSpacing, kRowSpacing};
    grid.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = columns;
    grid.childAlignment = engine::TextAnchor::UpperCenter;
    return Parts::Rect(row);
}

// Without a parent the title is created as a free object, which is why its size is set again below
// for both cases. The child must be called "Text", because ShopTitle looks it up by that name.
engine::SceneObject& BuildTitle(engine::Transform* parent) {
    engine::SceneObject& title = parent ? w::object("shopTitleItem", *parent, {}, kTitleSize)
                                        : engine::SceneObject::create<engine::RectTransform>("shopTitleItem");
    Parts::Rect(title).setSizeDelta(kTitleSize);
    title.addComponent<engine::Image>().setColor(kTitleColor);
    Parts::Label("Text", title.transform(), kTitleTextPos, kTitleTextSize, "", kTitleFontSize,
                 kTitleTextColor)
        .setAlignment(engine::TextAnchor::MiddleLeft);
    return title;
}

engine::SceneObject& Build(engine::Transform* parent) {
    engine::SceneObject& root = LobbyScreens::View(parent, ShopView::kRootName);
    // The view is returned inactive, with the references below already filled in; onEnable and
    // Init read them.
    root.setActive(false);
    auto& view = root.addComponent<ShopView>();
    view.shopItem1 = ShopItem1::kPrefabPath;
    view.shopItem3 = ShopItem3::kPrefabPath;
    view.DrawCarditem = DrawCardItem::kPrefabPath;

    engine::SceneObject& list = w::fullScreen("scrollRect", root.transform());
    list.addComponent<engine::RectMask>();
    auto& scroll = list.addComponent<engine::ScrollRect>();
    scroll.horizontal = false;
    view.scrollRect = &scroll;

    engine::SceneObject& content = w::object("trans_content", list.transform());
    engine::RectTransform& contentRect = Parts::Rect(content);
    // Anchored across the top edge with the pivot at the top: a width of 0 means as wide as the
    // list, and any change of height grows downwards.
    contentRect.setAnchors({0, 1}, {1, 1});
    contentRect.setPivot({0.5f, 1});
    contentRect.setAnchoredPosition({0, 0});
    contentRect.setSizeDelta({0, ShopView::kContentHeight});
    auto& column = content.addComponent<engine::VerticalLayoutGroup>();
    column.spacing = kSectionSpacing;
    column.padding = {kSidePadding, kSidePadding, kTopPadding, kBottomPadding};
    column.childAlignment = engine::TextAnchor::UpperCenter;
    scroll.setContent(&contentRect);
    view.trans_content = &contentRect;
    engine::Transform& tra = content.transform();

    engine::SceneObject& banner = w::object("Banner", tra, {}, kBannerSize);
    Parts::Label("Title", banner.transform(), {}, kBannerSize, LobbyText::Get("ui_shop_title"),
                 kBannerFontSize, LobbyScreens::kTitleColor);

    // The gift carousel: hidden and never filled, so its arrows cannot be used.
    engine::RectTransform& gifts = Section("NewShop", tra);
    view.shopNew = &gifts;
    engine::SceneObject& slot = w::object("giftTrans", gifts, {}, {kTitleSize.x, kCrateCell.y});
    view.giftTrans = &Parts::Rect(slot);
    view.left = &w::button("left", slot.transform(), {-kArrowX, 0}, kArrowSize, engine::Color::white());
    view.right = &w::button("right", slot.transform(), {kArrowX, 0}, kArrowSize, engine::Color::white());
    gifts.sceneObject().setActive(false);

    engine::RectTransform& daily = Section("RandomShop", tra);
    view.shopRandom = &daily;
    // 6 slots over 3 columns give 2 rows. The division drops a remainder, so the slot count has to
    // stay a multiple of the columns for the row to be high enough.
    view.item1Root =
        &Row("item1Root", daily, kDailyCell, kDailyColumns, ShopView::kDailySlots / kDailyColumns);

    engine::RectTransform& equipDraws = Section("DrawEquipShop", tra);
    view.shopDrawEquip = &equipDraws;
    equipDraws.sceneObject().setActive(false);

    engine::RectTransform& crates = Section("DrawCardShop", tra);
    view.shopDrawCard = &crates;
    view.DrawCarditemRoot = &Row("DrawCarditemRoot", crates, kCrateCell, 2, 1);

    engine::RectTransform& gems = Section("GemShop", tra);
    view.shopGem = &gems;
    view.item2Root = &Row("item2Root", gems, kGoldCell, 3, 1);
    gems.sceneObject().setActive(false);

    engine::RectTransform& gold = Section("CoinShop", tra);
    view.shopCoin = &gold;
    view.item3Root = &Row("item3Root", gold, kGoldCell, 3, 1);

    // The refresh timer sits on the daily title's row, outside the section's layout.
    engine::Text& timer =
        Parts::Label("countdown", daily, {}, kCountdownSize, "", kCountdownFontSize, Parts::kSoftText);
    timer.setAlignment(engine::TextAnchor::MiddleRight);
    // RefreshSizeDelta skips children with this flag too, so the timer adds nothing to the
    // section's height.
    timer.sceneObject().addComponent<engine::LayoutElement>().ignoreLayout = true;
    engine::RectTransform& timerRect = Parts::Rect(timer.sceneObject());
    timerRect.setAnchors({0.5f, 1}, {0.5f, 1});
    // Half the title's height of 110 puts the timer 55 below the section's top edge, level with
    // the middle of the title that Init places there.
    timerRect.setAnchoredPosition({kCountdownPos.x, -kTitleSize.y / 2});
    view.countdown = &timer;
    return root;
}

// Gives null, after logging the path, both when the prefab cannot be instantiated and when it
// lacks the Card component. Callers skip that card and go on with the rest.
template <class Card>
Card* Make(const std::string& path, engine::Transform* parent) {
    const engine::Ref<engine::SceneObject> object = engine::Prefabs::instantiate(path, parent);
    Card* card = object ? object->getComponent<Card>() : nullptr;
    if (!card) engine::Log::error("shop: " + path + " is not a shop card");
    return card;
}

// Works for any card type with a hasFree method. Cards that no longer exist are passed over, and
// an empty list counts as nothing free.
template <class Card>
bool AnyFree(const std::vector<engine::Ref<Card>>& cards) {
    for (const engine::Ref<Card>& card : cards) {
        if (card && card->hasFree()) return true;
    }
    return false;
}

}  // namespace

// Keeps references only; the title object itself belongs to the scene. Without a "Text" child
// text_title stays null and the text is not shown.
ShopTitle::ShopTitle(engine::RectTransform& title, const std::string& text) : trans(&title) {
    engine::Transform* child = title.find("Text");
    text_title = child ? child->sceneObject().getComponent<engine::Text>() : nullptr;
    if (auto* t = text_title.get()) t->setText(text);
}

void ShopView::RegisterPrefab() {
    engine::Prefabs::add(kPrefabPath, Build);
    engine::Prefabs::add(kTitlePrefabPath, BuildTitle);
    ShopItem1::RegisterPrefab();
    ShopItem3::RegisterPrefab();
    DrawCardItem::RegisterPrefab();
}

// Takes the time already gone today from a full day. At 21:30 local time 77400 seconds have
// passed, which leaves 9000, or two and a half hours; at exactly midnight the result is a whole
// day, 86400, and not 0.
float ShopView::SecondsToLocalMidnight(std::int64_t nowMs) {
    const DateTime local = VaskAlgo::TicksToDate(nowMs);
    const std::int64_t intoDay = local.ticks % kTicksPerDay;
    const double seconds = static_cast<double>(intoDay) / static_cast<double>(DateTime::kTicksPerSecond);
    return static_cast<float>(std::fabs(kSecondsPerDay - seconds));
}

// Only the crate cards are redrawn here; before Init has run their list is empty and nothing
// happens. The countdown is written once per enabling and does not tick while the shop stays open.
void ShopView::onEnable() {
    RefreshShopItem();
    if (auto* t = countdown.get()) {
        const float left = SecondsToLocalMidnight(AccountManager::Instance().GetNowTime());
        // When the time cannot be formatted, the label is shown alone.
        t->setText(LobbyText::Get("ui_refresh_timer") +
                   AccountManager::ToTimeFormat(left, true).value_or(""));
    }
}

// The dot is decided on leaving, from the cards as they stand after any takes made during the
// visit. Without a lobby or its button bar there is nothing to update, so it returns early.
void ShopView::onDisable() {
    auto* lobby = LobbyUIController::Instance();
    DownBtns* bar = lobby ? lobby->DownBtns.get() : nullptr;
    if (!bar) return;
    bar->SetRedDotActive(ClickBtnType::Shop, DailyItemHasFree() || DrawItemHasFree() || GoldItemHasFree());
}

// isFirst limits this to one build: Init appends cards to the scene and to the lists, so another
// run would add them all again. While the shop guide is not done, the list is also scrolled to the
// guide's position.
void ShopView::start() {
    if (isFirst) {
        Init();
        if (!GuideManager::IsDone(kGuide)) OpenShopToSpecificPos(kGuidePos);
    }
    isFirst = false;
}

// The ShopTitle is a temporary used to write the text; the instantiated object stays in the
// section after it is gone.
void ShopView::Title(engine::RectTransform& section, const std::string& text) {
    const engine::Ref<engine::SceneObject> object = engine::Prefabs::instantiate(shopTitleItem, &section);
    if (!object) return;
    // The section already holds its card row, and the column lays children out in sibling order,
    // so the title has to move to the front to appear above the cards.
    object->transform().setSiblingIndex(0);
    ShopTitle title(static_cast<engine::RectTransform&>(object->transform()), text);
}

// Order matters: cards first, then section heights, then the content, and isFit only after the
// layout is final. A missing section, table or prefab leaves out its part without stopping the
// rest.
void ShopView::Init(std::function<void()> action) {
    nowGiftindex = 0;
    for (auto* ids : {&GiftBagOrderId, &CoinOrderId, &GemOrderId, &RandomItemOrderId, &DrawCardItemOrderId,
                      &DrawEquipItemOrderId})
        ids->clear();
    if (engine::RectTransform* content = trans_content.get()) {
        for (const char* hidden : {"NewShop", "DrawEquipShop", "GemShop"}) {
            if (engine::Transform* section = content->find(hidden)) section->sceneObject().setActive(false);
        }
    }
    // Daily ids are slots counted from 0, while the crate and gold ids below are table rows
    // counted from 1.
    for (int id = 0; id < kDailySlots; ++id) RandomItemOrderId.push_back(id);
    if (shopRandom) Title(*shopRandom, LobbyText::Get("ui_daily_shop"));
    for (const int id : RandomItemOrderId) {
        if (ShopItem1* card = Make<ShopItem1>(shopItem1, item1Root.get())) {
            card->InitData(id);
            AllRandomItem.emplace_back(card);
        }
    }
    DrawEquipItemOrderId.push_back(1);

    // A table that is not loaded counts as empty, so no crates are made. The ids run from 1 to the
    // row count, which relies on the table being numbered without gaps.
    const int crates =
        static_drawbox_data::Tables ? static_cast<int>(static_drawbox_data::Tables->size()) : 0;
    for (int id = 1; id <= crates; ++id) DrawCardItemOrderId.push_back(id);
    if (shopDrawCard) Title(*shopDrawCard, LobbyText::Get("ui_supply_box"));
    for (std::size_t i = 0; i < DrawCardItemOrderId.size(); ++i) {
        // Index 2 is crate id 3. It is added to the section itself, after the title and the row,
        // so it lands below the two-column row holding ids 1 and 2.
        engine::Transform* parent = i == kWideCrateIndex ? static_cast<engine::Transform*>(shopDrawCard.get())
                                                         : DrawCarditemRoot.get();
        if (DrawCardItem* card = Make<DrawCardItem>(DrawCarditem, parent)) {
            card->InitData(DrawCardItemOrderId[i]);
            AllDraw.emplace_back(card);
        }
    }

    const int packs =
        static_gold_purchase::Tables ? static_cast<int>(static_gold_purchase::Tables->size()) : 0;
    for (int id = 1; id <= packs; ++id) CoinOrderId.push_back(id);
    if (shopCoin) Title(*shopCoin, LobbyText::Get("ui_gold"));
    for (const int id : CoinOrderId) {
        if (ShopItem3* card = Make<ShopItem3>(shopItem3, item3Root.get())) {
            card->InitData(id);
            AllGoldItem.emplace_back(card);
        }
    }

    // Sections come before the content, whose sum reads their heights.
    for (const auto& section : {shopRandom, shopCoin, shopDrawCard}) {
        if (auto* s = section.get()) RefreshSizeDelta(*s, false);
    }
    if (auto* content = trans_content.get()) {
        RefreshSizeDelta(*content, true);
        // The content ends at this fixed height, so a normalised scroll position such as kGuidePos
        // does not shift with the number of cards.
        content->setSizeDelta({0, kContentHeight});
        // Laid out at once rather than on a later pass, so that positions are settled before isFit
        // lets a waiting scroll go ahead.
        engine::LayoutRebuilder::forceRebuildLayoutImmediate(*content);
    }
    isFit = true;
    // Runs last, so the callback finds every card built; an empty one is skipped.
    if (action) action();
}

// Children must be RectTransforms, and the width is left alone. Layout spacing is not summed, so
// the extra has to cover it: the gold section gets 110 for the title, 480 for the row and 100
// extra, 690 in all, of which 24 goes to the gap.
void ShopView::RefreshSizeDelta(engine::RectTransform& container, bool isContent) {
    float height = 0;
    for (int i = 0; i < container.childCount(); ++i) {
        auto* child = static_cast<engine::RectTransform*>(container.child(i));
        const auto* element = child->sceneObject().getComponent<engine::LayoutElement>();
        if (!child->sceneObject().activeSelf() || (element && element->ignoreLayout)) continue;
        height += child->sizeDelta().y;
    }
    container.setSizeDelta({container.sizeDelta().x, height + (isContent ? kContentExtra : kSectionExtra)});
}

void ShopView::RefreshShopItem() {
    for (const engine::Ref<DrawCardItem>& card : AllDraw) {
        if (auto* c = card.get()) c->RefreshView();
    }
}

bool ShopView::DrawItemHasFree() const {
    return AnyFree(AllDraw);
}

bool ShopView::DailyItemHasFree() const {
    return AnyFree(AllRandomItem);
}

bool ShopView::GoldItemHasFree() const {
    return AnyFree(AllGoldItem);
}

void ShopView::SoldOut(int productKey) {
    for (const engine::Ref<ShopItem1>& card : AllRandomItem) {
        ShopItem1* c = card.get();
        // The search goes on after a match, because several slots may hold the same product.
        if (!c || c->ProductKey() != productKey) continue;
        c->RefreshLimit();
        c->RefreshView();
    }
}

void ShopView::OpenShopToSpecificPos(float value) {
    startRoutine(ToSpecificPos(value));
}

// A call made before the list is built waits here for Init; later calls pass straight through, as
// isFit is never reset. The guide step is reported after the scroll for any position asked for,
// not just the guide's own.
engine::Routine ShopView::ToSpecificPos(float value) {
    co_await engine::waitUntil([this] { return isFit; });
    if (auto* scroll = scrollRect.get()) scroll->setVerticalNormalizedPosition(value);
    GuideManager::GuideStepAction(kGuide, kGuideStep);
    co_await engine::nextFrame();
}

}  // namespace game
