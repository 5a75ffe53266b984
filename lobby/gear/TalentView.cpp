/*
 * Builds the talent view and runs it: a scrolling tree of framed rows, two dialogs about a pressed
 * node, and the unlock request to the server. The builders wire up the references; the first
 * onEnable then makes the frames and rows from the table, moves the rows in, fits the content and
 * scrolls to the progress. Rows and core nodes are kept in lists on PlayerData, which the later
 * steps walk afresh. The dialogs and the unlock button work on the node selected in talentOrderId
 * or MainTalentOrderId, so the selection has to be set first. An unlock changes the tree only when
 * the reply arrives.
 */
#include "lobby/gear/TalentView.h"

#include <algorithm>
#include <string>

#include "account/AccountManager.h"
#include "core/audio/SoundManager.h"
#include "core/data/LobbyTables.h"
#include "core/data/TabGet.h"
#include "core/state/GameData.h"
#include "core/state/PlayerData.h"
#include "engine/base/Log.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "lobby/gear/GearViewParts.h"
#include "lobby/gear/MainTalentItem.h"
#include "lobby/gear/TalentItem.h"
#include "lobby/gear/TalentLayout.h"
#include "lobby/shell/DownBtns.h"
#include "lobby/shell/GuideManager.h"
#include "lobby/shell/LobbyScreens.h"
#include "lobby/shell/LobbyText.h"
#include "lobby/shell/LobbyUIController.h"

namespace game {
namespace {

namespace w = engine::widgets;
using L = TalentLayout;

// Layout, in canvas units from the screen's centre (the top bar covers y
// above 810, the tab bar y below -800).
constexpr engine::Vec2 kTitlePosition{0, 740};
// 80 high around y 740, the title spans 700 to 780: below the top bar at 810 and above the scroll
// area, which ends at 690.
constexpr engine::Vec2 kTitleSize{700, 80};
constexpr engine::Vec2 kScrollPosition{0, -50};
// Around y -50 this reaches from 690 down to -790, so it stops just short of the tab bar at -800.
constexpr engine::Vec2 kScrollSize{1080, 1480};
constexpr float kTopPadding = 350;  // half of the content's extra height
constexpr engine::Color kFrameColor{1, 1, 1, 0.03f};
constexpr engine::Color kDialogColor{0.13f, 0.16f, 0.24f, 0.97f};
constexpr engine::Color kPriceColor{0.08f, 0.10f, 0.15f, 1};
constexpr engine::Color kRed{1, 0, 0, 1};
// Alpha 0 keeps the scroll area and the close button unseen while they still take input.
constexpr engine::Color kClear{0, 0, 0, 0};
constexpr engine::Vec2 kUnlockDialogSize{600, 360};
constexpr engine::Vec2 kLockDialogSize{600, 230};
constexpr engine::Vec2 kNameSize{560, 60};
constexpr engine::Vec2 kDescSize{560, 50};
constexpr int kNameFontSize = 44;
constexpr int kDescFontSize = 34;
// From the dialog's centre, with 180 above and below, the parts stack without touching: name 95 to
// 155, description 35 to 85, price -52 to 12, button -155 to -75.
constexpr float kUnlockNameY = 125;
constexpr float kUnlockDescY = 60;
constexpr float kPriceY = -20;
constexpr engine::Vec2 kPriceSize{260, 64};
// Inside the 260 wide price box the icon covers x -122 to -70 and the text -44 to 116, both within
// the box's 130 to either side.
constexpr engine::Vec2 kPriceTextPosition{36, 0};
constexpr engine::Vec2 kPriceTextSize{160, 56};
constexpr engine::Vec2 kPriceIconPosition{-96, 0};
constexpr engine::Vec2 kPriceIconSize{52, 52};
constexpr int kPriceFontSize = 38;
constexpr engine::Vec2 kUnlockButtonPosition{0, -115};
constexpr engine::Vec2 kUnlockButtonSize{240, 80};
constexpr float kLockNameY = 40;
constexpr float kLockDescY = -30;
// A dialog opens just above the node pressed, inside the screen.
constexpr float kDialogGap = 10;
// At x 230 the 600 wide dialog ends at 530, inside the 540 that half of the 1080 wide scroll area
// gives. A wider dialog needs a smaller limit.
constexpr float kDialogMaxX = 230;
constexpr engine::Vec2 kTipPosition{0, 560};
constexpr engine::Vec2 kTipSize{760, 90};
constexpr int kTipFontSize = 36;

// The cast is unchecked: the object must have been created with a RectTransform.
engine::RectTransform& Rect(engine::SceneObject& object) {
    return static_cast<engine::RectTransform&>(object.transform());
}

engine::Text& DialogText(const char* name, engine::Transform& parent, float y, engine::Vec2 size,
                         int fontSize, engine::Color color = engine::Color::white()) {
    engine::Text& text =
        w::text(name, parent, {0, y}, size, "", fontSize, engine::TextAnchor::MiddleCenter, color);
    text.setRaycastTarget(false);
    return text;
}

// The pivot at the bottom centre lets PlaceDialog set the lower edge and makes the opening
// animation grow upwards from the node. The dialog stays hidden until a node is pressed.
engine::Transform& Dialog(const char* name, engine::Transform& parent, engine::Vec2 size) {
    engine::Image& body = w::image(name, parent, {}, size, kDialogColor, "Sprite/BG0");
    Rect(body.sceneObject()).setPivot({0.5f, 0});
    body.sceneObject().setActive(false);
    return body.transform();
}

// The order of creation matters, because ShowUnLockInfo finds the parts by index: Info is child 0
// of the dialog; in Info the name is 0, the description 1 and the price 2; in the price box the
// text is 1 and the icon 2. A new part must go behind these.
void BuildUnlockDialog(TalentView& view, engine::Transform& tra) {
    engine::Transform& dialog = Dialog("trans_unLockInfo", tra, kUnlockDialogSize);
    engine::SceneObject& info = w::object("Info", dialog, {}, kUnlockDialogSize);
    DialogText("text_name", info.transform(), kUnlockNameY, kNameSize, kNameFontSize);
    DialogText("text_desc", info.transform(), kUnlockDescY, kDescSize, kDescFontSize,
               GearViewParts::kSoftText);
    engine::SceneObject& price = w::object("Price", info.transform(), {0, kPriceY}, kPriceSize);
    w::image("bg", price.transform(), {}, kPriceSize, kPriceColor).setRaycastTarget(false);
    w::text("text_price", price.transform(), kPriceTextPosition, kPriceTextSize, "", kPriceFontSize,
            engine::TextAnchor::MiddleLeft)
        .setRaycastTarget(false);
    w::image("img_price", price.transform(), kPriceIconPosition, kPriceIconSize, engine::Color::white())
        .setRaycastTarget(false);
    view.button_unLock =
        &GearViewParts::LabelButton("button_unLock", dialog, kUnlockButtonPosition, kUnlockButtonSize,
                                    GearViewParts::kAccentColor, LobbyText::Get("ui_unlock"));
    view.trans_unLockInfo = &dialog;
}

// Name and description take the same places in Info as in the unlock dialog, so FillInfo serves
// both. There is no price and no button.
void BuildLockDialog(TalentView& view, engine::Transform& tra) {
    engine::Transform& dialog = Dialog("trans_lockInfo", tra, kLockDialogSize);
    engine::SceneObject& info = w::object("Info", dialog, {}, kLockDialogSize);
    DialogText("text_name", info.transform(), kLockNameY, kNameSize, kNameFontSize);
    DialogText("text_desc", info.transform(), kLockDescY, kDescSize, kDescFontSize, GearViewParts::kSoftText);
    view.trans_lockInfo = &dialog;
}

// Nests three levels: the masked port, the content that the ScrollRect moves, and the container
// that holds the row frames.
void BuildScroll(TalentView& view, engine::Transform& tra) {
    engine::Image& port = w::image("scrollRect", tra, kScrollPosition, kScrollSize, kClear);
    port.sceneObject().addComponent<engine::RectMask>();
    auto& scroll = port.sceneObject().addComponent<engine::ScrollRect>();
    scroll.horizontal = false;
    engine::SceneObject& content = w::object("talentContent", port.transform());
    engine::RectTransform& rect = Rect(content);
    // Stretched along the port's top edge with the pivot there too, the content takes the port's
    // width (hence the 0 in its size) and grows downwards as FitContent raises its height.
    rect.setAnchors({0, 1}, {1, 1});
    rect.setPivot({0.5f, 1});
    rect.setSizeDelta({0, kScrollSize.y});
    rect.setAnchoredPosition({0, 0});
    scroll.setContent(&rect);
    engine::SceneObject& all = w::object("AllTalentTrans", content.transform());
    engine::RectTransform& allRect = Rect(all);
    allRect.setAnchors({0.5f, 1}, {0.5f, 1});
    allRect.setPivot({0.5f, 1});
    // The height stays 0 until FitContent has summed the frames; ScrollToProgress does nothing
    // before that.
    allRect.setSizeDelta({L::kRowWidth, 0});
    allRect.setAnchoredPosition({0, -kTopPadding});
    view.scrollRect = &scroll;
    view.talentContent = &rect;
    view.AllTalentTrans = &allRect;
}

engine::SceneObject& Build(engine::Transform* parent) {
    engine::SceneObject& root = LobbyScreens::View(parent, TalentView::kRootName);
    // Inactive while it is put together: onEnable builds the tree only once, so running it before
    // AllTalentTrans is set would leave the tree empty for good.
    root.setActive(false);
    auto& view = root.addComponent<TalentView>();
    view.talentItemPre = TalentItem::kPrefabPath;
    engine::Transform& tra = root.transform();
    w::text("text_title", tra, kTitlePosition, kTitleSize, LobbyText::Get("ui_talent_title"),
            LobbyScreens::kTitleFontSize, engine::TextAnchor::MiddleCenter, LobbyScreens::kTitleColor)
        .setRaycastTarget(false);
    BuildScroll(view, tra);
    // New rows wait under this inactive parent until MoveToContent puts them into their frames.
    engine::SceneObject& pool = w::object("talentPool", tra);
    pool.setActive(false);
    view.talentPool = &pool.transform();
    // Covers the whole view while a dialog is open, so a press beside the dialog closes it. It is
    // created after the scroll area and before the dialogs, which puts it over the rows but under
    // the dialogs in sibling order.
    engine::Button& close = w::button("button_closeInfo", tra, {}, {0, 0}, kClear);
    Rect(close.sceneObject()).setAnchors({0, 0}, {1, 1});
    Rect(close.sceneObject()).setSizeDelta({0, 0});
    close.sceneObject().setActive(false);
    view.button_closeInfo = &close;
    BuildUnlockDialog(view, tra);
    BuildLockDialog(view, tra);
    engine::Image& tip = w::image("trans_Tip", tra, kTipPosition, kTipSize, kDialogColor);
    w::text("Text", tip.transform(), {}, kTipSize, LobbyText::Get("ui_talent_tip"), kTipFontSize)
        .setRaycastTarget(false);
    tip.sceneObject().setActive(false);
    view.trans_Tip = &tip.transform();
    view.gold = engine::Sprites::load("Sprite/coin");
    view.dna = engine::Sprites::load("Sprite/item_gene");
    return root;
}

// Without a parent the frame has to be created with a RectTransform explicitly, as Rect relies on
// one; that branch also gets its size only from the call below.
engine::SceneObject& BuildFrame(engine::Transform* parent) {
    engine::SceneObject& frame = parent ? w::object("FrameItem", *parent, {}, L::RowSize())
                                        : engine::SceneObject::create<engine::RectTransform>("FrameItem");
    Rect(frame).setSizeDelta(L::RowSize());
    w::image("bg", frame.transform(), {0, -L::kRowHeight / 2}, {L::kRowWidth, 2}, kFrameColor)
        .setRaycastTarget(false);
    return frame;
}

// Null when the child is missing or has no Text, so callers can skip a part that is not there.
engine::Text* ChildText(engine::Transform& parent, int index) {
    if (index >= parent.childCount()) return nullptr;
    return parent.child(index)->sceneObject().getComponent<engine::Text>();
}

// The name and the description with the value of a talent, into children 0 and 1 of `info`.
void FillInfo(engine::Transform& info, const static_dna_data& row, int orderId) {
    if (engine::Text* name = ChildText(info, 0)) name->setText(LobbyText::Get(row.Name));
    if (engine::Text* desc = ChildText(info, 1)) {
        const std::string text = LobbyText::Get(row.Desc);
        // The value takes the place of the placeholder and of whatever follows it: "Attack +%s"
        // with 5 gives "Attack +5". Without a placeholder, find returns npos, the whole text is
        // kept and the value goes at its end.
        desc->setText(text.substr(0, text.find("%s")) +
                      TalentView::GetTalentInfo(orderId, TalentView::kInfoValue));
    }
}

// OrderId 0 means that nothing is selected and gives null without asking the table.
const static_dna_data* Row(int orderId) {
    return orderId != 0 ? static_dna_data::GetTable(orderId, false) : nullptr;
}

}  // namespace

void TalentView::RegisterPrefab() {
    engine::Prefabs::add(kPrefabPath, Build);
    engine::Prefabs::add(kFramePrefabPath, BuildFrame);
    TalentItem::RegisterPrefab();
    MainTalentItem::RegisterPrefab();
}

// Picks the TalentItem rows out of the player's list, in list order. A null reference fails the
// cast and drops out, so callers need no check of their own; without player data the result is
// empty.
std::vector<TalentItem*> TalentView::Rows() const {
    std::vector<TalentItem*> rows;
    if (const PlayerData* player = GameData::PlayerData.get()) {
        for (const auto& ref : player->AllTalents) {
            if (auto* row = dynamic_cast<TalentItem*>(ref.get())) rows.push_back(row);
        }
    }
    return rows;
}

std::vector<MainTalentItem*> TalentView::CoreNodes() const {
    std::vector<MainTalentItem*> nodes;
    if (const PlayerData* player = GameData::PlayerData.get()) {
        for (const auto& ref : player->AllMainTalents) {
            if (auto* node = dynamic_cast<MainTalentItem*>(ref.get())) nodes.push_back(node);
        }
    }
    return nodes;
}

std::vector<MainTalentItem*> TalentView::Segments() const {
    std::vector<MainTalentItem*> segments;
    if (const PlayerData* player = GameData::PlayerData.get()) {
        for (const auto& ref : player->AllMainTalentsLine) {
            if (auto* segment = dynamic_cast<MainTalentItem*>(ref.get())) segments.push_back(segment);
        }
    }
    return segments;
}

// The tree is built on the first showing only. Each showing redraws rows and core nodes, since
// what they depend on may have changed while the view was hidden.
void TalentView::onEnable() {
    if (!built_) {
        built_ = true;
        BuildTree();
    }
    for (TalentItem* row : Rows()) row->RefreshView();
    for (MainTalentItem* node : CoreNodes()) node->RefreshTalent();
}

// Coins and unlocked talents may have changed in the view, so the tab's red dot is worked out
// again on leaving.
void TalentView::onDisable() {
    RefreshRedDot();
}

// Goes through the table once and makes a frame and a row for each run of general talents that
// share a player level. Rows are placed only after the loop, when the frames exist.
void TalentView::BuildTree() {
    mainTalentOrderId = MainTalentItem::kHighestCore;
    engine::RectTransform* all = AllTalentTrans.get();
    if (!all || !static_dna_data::Tables) {
        engine::Log::error("TalentView: no talent table or no row container; the tree stays empty");
        return;
    }
    for (const auto& [key, row] : *static_dna_data::Tables) {
        if (row.Core != 0) continue;
        const static_dna_data* before = Row(key - 1);
        // Only the first talent of a level starts a row; InitData finds the others from its
        // OrderId. With ids 1 to 3 on level 1 and 4 and 5 on level 2, keys 1 and 4 get through,
        // while 5 is skipped because 4 has the same level.
        if (key != 1 && before && before->PlayerLevel == row.PlayerLevel) continue;
        const engine::Ref<engine::SceneObject> frame = engine::Prefabs::instantiate(FrameItem, all);
        if (!frame) continue;
        auto& rect = static_cast<engine::RectTransform&>(frame->transform());
        rect.setAnchors({0.5f, 1}, {0.5f, 1});
        // Uses the number of frames made so far, so it must run before this one is added: the
        // first sits at y -120, the second at -360, the third at -600.
        rect.setAnchoredPosition({0, -(static_cast<float>(AllFarme.size()) + 0.5f) * L::kRowHeight});
        AllFarme.emplace_back(&rect);
        const engine::Ref<engine::SceneObject> made =
            engine::Prefabs::instantiate(talentItemPre, talentPool.get());
        // InitData also enters the row into the player's list, which is how Rows finds it from
        // here on.
        if (TalentItem* item = made ? made->getComponent<TalentItem>() : nullptr) item->InitData(key, false);
    }
    RefreshAllItems();
    if (auto* close = button_closeInfo.get()) {
        // Clearing first leaves exactly one listener, so one press makes one call.
        close->onClick().removeAllListeners();
        close->onClick().addListener([this] { OnClickBtnClose(); });
    }
    if (auto* unlock = button_unLock.get()) {
        unlock->onClick().removeAllListeners();
        unlock->onClick().addListener([this] { OnClickBtnUnLock(); });
    }
}

// The order counts: FitContent sets the height that ScrollToProgress divides by.
void TalentView::RefreshAllItems() {
    RefreshItems();
    FitContent();
    ScrollToProgress();
}

void TalentView::RefreshItems() {
    for (TalentItem* row : Rows()) row->MoveToContent();
}

// Sums the direct children of the container, so ten frames of 240 make it 2400 high. The content
// gets kContentExtra on top, as room above and below the tree.
void TalentView::FitContent() {
    engine::RectTransform* all = AllTalentTrans.get();
    if (!all) return;
    float height = 0;
    for (int i = 0; i < all->childCount(); ++i)
        height += static_cast<const engine::RectTransform*>(all->child(i))->size().y;
    all->setSizeDelta({all->sizeDelta().x, height});
    if (auto* content = talentContent.get())
        content->setSizeDelta({content->sizeDelta().x, height + kContentExtra});
}

void TalentView::ScrollToProgress() {
    engine::RectTransform* all = AllTalentTrans.get();
    engine::ScrollRect* scroll = scrollRect.get();
    if (!all || !scroll || all->sizeDelta().y <= 0) return;
    // Adds up the heights of the rows with at least one unlocked talent and uses their share of
    // the tree as the scroll position: 3 such rows out of 12 give 720 / 2880 = 0.25.
    float unlocked = 0;
    for (const TalentItem* row : Rows()) {
        if (row->isLock == 1)
            unlocked += static_cast<const engine::RectTransform&>(row->transform()).size().y;
    }
    scroll->setVerticalNormalizedPosition(unlocked / all->sizeDelta().y);
}

// Two jobs chosen by `type`: kInfoValue returns the bonus as text, kInfoAdd adds it to the
// player's total and returns an empty string. Each kInfoAdd call adds again, so it belongs to the
// moment of unlocking. An unknown id or a row without a bonus gives an empty string and changes
// nothing.
std::string TalentView::GetTalentInfo(int orderId, int type) {
    const static_dna_data* row = Row(orderId);
    if (!row) return {};
    const TalentBonus bonus = TalentBonus::Of(*row);
    if (bonus.kind == TalentBonus::None) return {};
    if (type == kInfoValue) return std::to_string(bonus.value);
    if (type == kInfoAdd) {
        // Indexed by TalentBonus::Kind, so the order must stay that of the enum: Attack 0, Hp 1,
        // Block 2, Heal 3. None is -1 and has already returned above.
        int* fields[] = {&PlayerData::AttackAdd, &PlayerData::HpAdd, &PlayerData::BlockAdd,
                         &PlayerData::HealAdd};
        *fields[bonus.kind] += bonus.value;
    }
    return {};
}

// Scales to kScaleBig, then kScaleSmall, then 1, each step lasting `time`, so the whole takes
// three times as long. Type 0 starts from nothing, other types from the present scale. `action`
// runs at the end and may be empty.
void TalentView::ScaleAnimation(engine::Transform& temp, float time, int type, std::function<void()> action) {
    if (type == 0) temp.setLocalScale({0, 0, 0});
    engine::tween::sequence()
        .append(engine::tween::scale(temp, kScaleBig, time))
        .append(engine::tween::scale(temp, kScaleSmall, time))
        .append(engine::tween::scale(temp, 1.0f, time))
        .setTarget(temp)
        .onComplete([action = std::move(action)] {
            if (action) action();
        });
}

// Goes through the world position because button and dialog have different parents, then corrects
// in the dialog's own parent space. The lower edge ends 140 / 2 + 10 = 80 above the node's
// position, and a node at x 400 gets its dialog at 230.
void TalentView::PlaceDialog(engine::Transform& dialog, engine::Transform& button) {
    dialog.setPosition(button.position());
    const engine::Vec3 at = dialog.localPosition();
    const float half = TalentLayout::kNodeSize.y / 2 + kDialogGap;
    dialog.setLocalPosition({std::clamp(at.x, -kDialogMaxX, kDialogMaxX), at.y + half, at.z});
}

// Expects talentOrderId to be set by then; at 0 the tip appears in place of the dialog. The
// content is filled in before the dialog is placed and shown.
void TalentView::ShowUnLockInfo(int orderId, engine::Transform& buttontrans) {
    engine::Transform* dialog = trans_unLockInfo.get();
    const static_dna_data* row = Row(orderId);
    if (talentOrderId == 0) {
        OpenTip();
        return;
    }
    if (!dialog || !row || dialog->childCount() == 0) return;
    engine::Transform& info = *dialog->child(0);
    FillInfo(info, *row, orderId);
    if (info.childCount() > 2) {
        engine::Transform& price = *info.child(2);
        const bool coins = talentOrderId != 0;
        const int cost = coins ? row->Gold : row->Dna;
        if (engine::Text* text = ChildText(price, 1)) {
            text->setText(std::to_string(cost));
            // Red when the coins fall short: at a price of 500, 499 coins show red and 500 white.
            // The dialog opens either way.
            text->setColor(PlayerData::Coin < cost ? kRed : engine::Color::white());
        }
        if (price.childCount() > 2) {
            if (auto* icon = price.child(2)->sceneObject().getComponent<engine::Image>())
                icon->setSprite(coins ? gold : dna);
        }
    }
    PlaceDialog(*dialog, buttontrans);
    dialog->sceneObject().setActive(true);
    // The guide moves on only when the dialog has reached its full size.
    ScaleAnimation(*dialog, kDialogSeconds, 0, [] { GuideManager::GuideStepAction(kGuide, kGuideStep); });
    if (auto* close = button_closeInfo.get()) close->sceneObject().setActive(true);
}

// Same course as ShowUnLockInfo, but without a price and without a guide step at the end.
void TalentView::ShowLockInfo(int orderId, engine::Transform& buttontrans) {
    engine::Transform* dialog = trans_lockInfo.get();
    const static_dna_data* row = Row(orderId);
    if (talentOrderId == 0) {
        OpenTip();
        return;
    }
    if (!dialog || !row || dialog->childCount() == 0) return;
    FillInfo(*dialog->child(0), *row, orderId);
    PlaceDialog(*dialog, buttontrans);
    dialog->sceneObject().setActive(true);
    ScaleAnimation(*dialog, kDialogSeconds, 0, {});
    if (auto* close = button_closeInfo.get()) close->sceneObject().setActive(true);
}

void TalentView::OpenTip() {
    engine::Transform* tip = trans_Tip.get();
    if (!tip) return;
    tip->sceneObject().setActive(true);
    LobbyUIController::PopupAni(*tip);
    // Drops the timer of an earlier tip, which would otherwise close this one too soon when the
    // tip is opened twice in a row.
    cancelInvoke("CloseTip");
    invoke("CloseTip", kTipSeconds, [this] { CloseTip(); });
}

void TalentView::CloseTip() {
    if (engine::Transform* tip = trans_Tip.get()) tip->sceneObject().setActive(false);
}

// The close button goes together with the dialogs; left active, it would keep covering the rows
// and take their presses.
void TalentView::HideDialogs() {
    TalentLayout::SetShown(trans_unLockInfo, false);
    TalentLayout::SetShown(trans_lockInfo, false);
    if (auto* close = button_closeInfo.get()) close->sceneObject().setActive(false);
}

void TalentView::OnClickBtnClose() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(kCloseSound);
    HideDialogs();
}

void TalentView::OnClickBtnUnLock() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(LobbyUIController::kClickSound);
    HideDialogs();
    TalentGold = 0;
    const static_dna_data* general = Row(talentOrderId);
    const static_dna_data* core = Row(MainTalentOrderId);
    // Tested at the press, since the dialog also opens for a price the player can't pay. Exactly
    // the price is enough; with less, the press only closes the dialogs.
    if (talentOrderId != 0 && general && PlayerData::Coin >= general->Gold) {
        UnlockGeneral();
    } else if (talentOrderId == 0 && MainTalentOrderId != 0 && core && PlayerData::Coin >= core->Dna) {
        UnlockCore();
    }
}

// Sends the request and leaves flags, bonus and coins alone until the reply. Begin and End bracket
// the request, and when Begin refuses, nothing is sent.
void TalentView::UnlockGeneral() {
    const static_dna_data* row = Row(talentOrderId);
    if (!row || !unlock_.Begin()) return;
    TalentGold = row->Gold;
    // The reply applies the node sent, whatever is selected by the time it arrives.
    const int node = talentOrderId;
    // The index counts from 0 in the row's orderIds, the button from 1 to 3. The reply needs both:
    // the index to find the row, the button for its flag and effect.
    const int index = orderIdIndex;
    const int button = talentIndex;
    const int price = TalentGold;
    // The view may be gone when the reply comes. The Ref then yields null and the callback stops,
    // where a captured `this` would dangle.
    engine::Ref<TalentView> self(this);
    AccountManager::Instance().UnLockTalent(row->EvolveId, [self, node, index, button, price] {
        TalentView* view = self.get();
        if (!view) return;
        view->unlock_.End();
        for (TalentItem* item : view->Rows()) {
            // Rows differ in length, two or three talents, so the index is checked before it is
            // used; the id then tells the right row from others that also have this index.
            if (index < 0 || index >= static_cast<int>(item->orderIds.size())) continue;
            if (item->orderIds[static_cast<std::size_t>(index)] != node) continue;
            item->SetFlag(button, 1);
            item->UnLockFx(button);
            GetTalentInfo(node, kInfoAdd);
            item->RefreshView();
        }
        // Coins and bonus are updated before the calls below, so that RefreshTopInfo and
        // UpdataAttributeData find the new totals.
        PlayerData::Coin -= price;
        if (LobbyUIController* lobby = LobbyUIController::Instance()) lobby->RefreshTopInfo();
        PlayerData::UpdataAttributeData();
        GuideManager::CompleteGuide(kGuide);
    });
}

// The counterpart of UnlockGeneral for a core node, with the same Begin and End and the same guard
// against a view that has gone.
void TalentView::UnlockCore() {
    const static_dna_data* row = Row(MainTalentOrderId);
    if (!row || !unlock_.Begin()) return;
    const int node = MainTalentOrderId;
    engine::Ref<TalentView> self(this);
    AccountManager::Instance().UnLockTalent(row->EvolveId, [self, node] {
        TalentView* view = self.get();
        if (!view) return;
        view->unlock_.End();
        for (MainTalentItem* item : view->CoreNodes()) {
            if (item->OrderId != node) continue;
            item->isLock = 1;
            // Line segments are tied to a core node by level alone, so each segment of that level
            // changes with it.
            for (MainTalentItem* segment : view->Segments()) {
                if (segment->level == item->level) segment->ChangeLine(false);
            }
            item->UnLockFx();
            item->RefreshTalent();
        }
    });
}

// Looks for one row that can be unlocked and whose first talent the player can pay for; the price
// of that first talent stands for the whole row. The first match lights the dot and ends the
// search.
void TalentView::RefreshRedDot() const {
    LobbyUIController* lobby = LobbyUIController::Instance();
    DownBtns* bar = lobby ? lobby->DownBtns.get() : nullptr;
    if (!bar) return;
    for (const TalentItem* row : Rows()) {
        const static_dna_data* first = row->orderIds.empty() ? nullptr : Row(row->orderIds.front());
        if (row->CanUnLock() && first && PlayerData::Coin >= first->Gold) {
            bar->SetRedDotActive(ClickBtnType::Talent, true);
            return;
        }
        // Switched off for each row that doesn't qualify, so after a full pass without a match the
        // dot is off. With no rows at all it keeps its state.
        bar->SetRedDotActive(ClickBtnType::Talent, false);
    }
}

}  // namespace game
