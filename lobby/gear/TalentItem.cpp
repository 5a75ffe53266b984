/*
 * Builds and runs one row of the talent ladder, whose nodes are unlocked one after another along a
 * snaking chain. InitData has to come first: it loads the level's node ids, derives the unlocked
 * flags from the server's progress, enters the row in the player's sorted AllTalents and draws it.
 * IsOpen relies on that list, because the first node of a row, except the lowest, waits for the
 * last node of the row below. A press passes the node to TalentView, which shows its unlock or
 * lock panel.
 */
#include "lobby/gear/TalentItem.h"

#include <algorithm>
#include <string>

#include "core/audio/SoundManager.h"
#include "core/data/LobbyTables.h"
#include "core/data/TabGet.h"
#include "core/state/GameData.h"
#include "core/state/PlayerData.h"
#include "engine/base/Log.h"
#include "engine/gfx/ParticleEffect.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "lobby/gear/MainTalentItem.h"
#include "lobby/gear/TalentLayout.h"
#include "lobby/gear/TalentView.h"
#include "lobby/shell/LobbyUIController.h"

namespace game {
namespace {

namespace w = engine::widgets;
using L = TalentLayout;

// Buttons 1 to 3 from left to right; the chain snakes up the rows, so an odd
// row's button 1 sits over the even row's button 1 below it, and an even
// row's button 3 over the odd row's button 3 below.
constexpr float kButtonX[] = {-300, -60, 180};
constexpr engine::Vec2 kLevelPosition{-460, 0};
constexpr engine::Vec2 kLevelSize{100, 60};
constexpr int kLevelFontSize = 40;
constexpr engine::Color kLevelColor{0.72f, 0.76f, 0.86f, 1};

engine::Image& Line(const char* name, engine::Transform& row, engine::Vec2 position, engine::Vec2 size) {
    engine::Image& line =
        w::image(name, row, position, size, engine::Color::white(), "Sprite/talent_line_lock");
    line.setRaycastTarget(false);
    return line;
}

// Centred half a row down and one row high, so it runs from this row's centre to the centre of the
// row directly below.
engine::Image& VerticalLine(const char* name, engine::Transform& row, float x) {
    return Line(name, row, {x, -L::kRowHeight / 2}, {L::kLineWidth, L::kRowHeight});
}

engine::Image& HorizontalLine(const char* name, engine::Transform& row, float fromX, float toX) {
    return Line(name, row, {(fromX + toX) / 2, 0}, {toX - fromX, L::kLineWidth});
}

// Works with or without a parent. A root made on its own has no size yet, so the size is set for
// both cases afterwards.
engine::SceneObject& Build(engine::Transform* parent) {
    engine::SceneObject& root =
        parent ? w::object(TalentItem::kRootName, *parent, {}, L::RowSize())
               : engine::SceneObject::create<engine::RectTransform>(TalentItem::kRootName);
    static_cast<engine::RectTransform&>(root.transform()).setSizeDelta(L::RowSize());
    auto& row = root.addComponent<TalentItem>();
    engine::Transform& tra = root.transform();
    row.LockLine = engine::Sprites::load("Sprite/talent_line_lock");
    row.UnLockLine = engine::Sprites::load("Sprite/talent_line_unlock");
    row.LockBG = engine::Sprites::load("Sprite/talent_bg_lock");
    row.UnLockBG = engine::Sprites::load("Sprite/talent_bg_unlock");
    // Both icon lists follow the order of kBonusIcons, and RefreshSprite indexes them by
    // TalentBonus::Kind, so the two orders must agree.
    for (const char* kind : L::kBonusIcons) {
        row.btnIconSprite_Lock.push_back(
            engine::Sprites::load(std::string("Sprite/talent_") + kind + "_lock"));
        row.btnIconSprite_UnLock.push_back(
            engine::Sprites::load(std::string("Sprite/talent_") + kind + "_unlock"));
    }
    // The names don't match the sides on screen: image_lineRight hangs under button 1 at x -300,
    // image_lineLeft under button 3 at x 180.
    row.image_lineRight = &VerticalLine("image_lineRight", tra, kButtonX[0]);
    row.image_lineLeft = &VerticalLine("image_lineLeft", tra, kButtonX[2]);
    row.image_line2 = &HorizontalLine("image_line2", tra, kButtonX[0], kButtonX[1]);
    row.image_line1 = &HorizontalLine("image_line1", tra, kButtonX[1], kButtonX[2]);
    row.text_level = &w::text("text_level", tra, kLevelPosition, kLevelSize, "", kLevelFontSize,
                              engine::TextAnchor::MiddleCenter, kLevelColor);
    engine::Ref<engine::Transform>* marks[] = {&row.fx_ok1, &row.fx_ok2, &row.fx_ok3};
    engine::Ref<engine::Button>* buttons[] = {&row.button_talent1, &row.button_talent2, &row.button_talent3};
    engine::Ref<engine::ParticleEffect>* effects[] = {&row.fx_unLock1, &row.fx_unLock2, &row.fx_unLock3};
    for (int i = 0; i < TalentItem::kButtons; ++i) {
        const std::string number = std::to_string(i + 1);
        const engine::Vec2 at{kButtonX[i], 0};
        *marks[i] = &L::Marker(("fx_ok" + number).c_str(), tra, at);
        *buttons[i] = &L::NodeButton(("button_talent" + number).c_str(), tra, at, row.LockBG);
        *effects[i] = &L::UnlockEffect(("fx_unLock" + number).c_str(), tra, at);
    }
    return root;
}

}  // namespace

// The first non-zero column wins, in the order attack, hp, block, heal: AttackAdd 0 with HpAdd 50
// and HealAdd 5 gives {Hp, 50}. A row of zeros gives a default bonus.
TalentBonus TalentBonus::Of(const static_dna_data& row) {
    const std::pair<Kind, int> columns[] = {
        {Attack, row.AttackAdd}, {Hp, row.HpAdd}, {Block, row.BlockAdd}, {Heal, row.HealAdd}};
    for (const auto& [kind, value] : columns) {
        if (value != 0) return {kind, value};
    }
    return {};
}

void TalentItem::RegisterPrefab() {
    engine::Prefabs::add(kPrefabPath, Build);
}

// Turns a button number into a position in orderIds. Odd rows run left to right, so button 3 is
// index 2; even rows run right to left, so button 3 is index 0 and button 1 is index 1. Button 2
// of an even row, or an index past the loaded ids, gives -1.
int TalentItem::IndexOf(int button) const {
    int index = -1;
    if (IsOdd()) {
        index = button - 1;
    } else if (button == 1) {
        index = 1;
    } else if (button == 3) {
        index = 0;
    }
    return index >= 0 && index < static_cast<int>(orderIds.size()) ? index : -1;
}

// Returns 0 where the button has no node, which callers use as "nothing here".
int TalentItem::NodeOf(int button) const {
    const int index = IndexOf(button);
    return index >= 0 ? orderIds[static_cast<std::size_t>(index)] : 0;
}

// Despite the field names, 1 means the node is unlocked and 0 that it is still locked. An unknown
// button reads as locked.
int TalentItem::Flag(int button) const {
    switch (button) {
        case 1:
            return talent1isLock;
        case 2:
            return talent2isLock;
        case 3:
            return talent3isLock;
        default:
            return 0;
    }
}

void TalentItem::SetFlag(int button, int value) {
    switch (button) {
        case 1:
            talent1isLock = value;
            break;
        case 2:
            talent2isLock = value;
            break;
        case 3:
            talent3isLock = value;
            break;
        default:
            break;
    }
}

engine::Button* TalentItem::ButtonOf(int button) const {
    switch (button) {
        case 1:
            return button_talent1.get();
        case 2:
            return button_talent2.get();
        case 3:
            return button_talent3.get();
        default:
            return nullptr;
    }
}

// `OrderId` may be any node of the level, since it only serves to find the level whose ids are
// then loaded. If its row is missing, the item is left as it was. With `test` set, every node
// starts locked.
void TalentItem::InitData(int OrderId, bool test) {
    const static_dna_data* first = static_dna_data::GetTable(OrderId, false);
    if (!first) {
        engine::Log::error("TalentItem: no static_dna_data row " + std::to_string(OrderId));
        return;
    }
    level = first->PlayerLevel;
    orderIds = TabGet::Get_static_dna_data_ORDERIDS(level);
    const std::size_t expected = IsOdd() ? kOddNodes : kEvenNodes;
    // A wrong count is logged but doesn't stop the setup; IndexOf checks the bounds, so buttons
    // without an id count as empty.
    if (orderIds.size() != expected) {
        engine::Log::error("TalentItem: level " + std::to_string(level) + " has " +
                           std::to_string(orderIds.size()) + " general talents, not " +
                           std::to_string(expected));
    }
    const int general = test ? 0 : TalentLayout::ServerGeneral();
    for (int button = 1; button <= kButtons; ++button) {
        const int node = NodeOf(button);
        const static_dna_data* row = node != 0 ? static_dna_data::GetTable(node, false) : nullptr;
        // Progress is a single number compared with each node's EvolveId: at 12, nodes with
        // EvolveId 12 or less are unlocked and 13 is not.
        SetFlag(button, row && !test && general >= row->EvolveId ? 1 : 0);
    }
    // Set as soon as one node of the row is unlocked.
    isLock = talent1isLock || talent2isLock || talent3isLock ? 1 : 0;
    // The bonuses in chain order: odd rows [0], [1], [2]; even rows [1] then [0].
    const int order[] = {1, 2, 3};
    const int evenOrder[] = {1, 3};
    for (const int button : IsOdd() ? std::vector<int>(std::begin(order), std::end(order))
                                    : std::vector<int>(std::begin(evenOrder), std::end(evenOrder))) {
        if (Flag(button) == 1) TalentView::GetTalentInfo(NodeOf(button), TalentView::kInfoAdd);
    }
    if (IsOdd() && talent1isLock == 1) engine::Log::info("orderIds[0] : " + std::to_string(NodeOf(1)));
    if (PlayerData* player = GameData::PlayerData.get()) {
        // Each call appends the row again, so InitData should run once per item.
        player->AllTalents.emplace_back(this);
        // Descending by first node id, which puts the row below directly after this one, as
        // RowBelow expects. Rows without ids get key 0.
        std::stable_sort(player->AllTalents.begin(), player->AllTalents.end(),
                         [](const auto& a, const auto& b) {
                             const auto* x = dynamic_cast<const TalentItem*>(a.get());
                             const auto* y = dynamic_cast<const TalentItem*>(b.get());
                             const int keyX = x && !x->orderIds.empty() ? x->orderIds.front() : 0;
                             const int keyY = y && !y->orderIds.empty() ? y->orderIds.front() : 0;
                             return keyX > keyY;
                         });
    }
    if (auto* text = text_level.get()) text->setText(std::to_string(level));
    RefreshView();
    engine::Button* buttons[] = {button_talent1.get(), button_talent2.get(), button_talent3.get()};
    for (int i = 0; i < kButtons; ++i) {
        if (!buttons[i]) continue;
        // Cleared first so that a repeated setup doesn't make one press act twice.
        buttons[i]->onClick().removeAllListeners();
        buttons[i]->onClick().addListener([this, button = i + 1] { OnClickBtnTalent(button); });
    }
}

void TalentItem::RefreshView() {
    // Nothing lies below the lowest row, so both vertical lines go. RefreshTalent only hides lines
    // or swaps their sprites, so they stay hidden.
    if (IsLowest()) {
        TalentLayout::SetShown(image_lineLeft, false);
        TalentLayout::SetShown(image_lineRight, false);
    }
    RefreshTalent(talent1isLock, talent2isLock, talent3isLock, 0);
}

void TalentItem::RefreshTalent(int talent1, int talent2, int talent3, int /*isFirst*/) {
    // Stored before any drawing, because RefreshSprite and the markers read the state back through
    // Flag.
    talent1isLock = talent1;
    talent2isLock = talent2;
    talent3isLock = talent3;
    if (IsOdd()) {
        TalentLayout::SetShown(image_lineLeft, false);
        // On an odd row each button is paired with the line that leads into it: the vertical one
        // from below for 1, then the segments 1-2 and 2-3. A line therefore lights up with the
        // node at its end.
        RefreshSprite(1, image_lineRight.get());
        RefreshSprite(2, image_line2.get());
        RefreshSprite(3, image_line1.get());
    } else {
        TalentLayout::SetShown(image_lineRight, false);
        if (engine::Button* two = button_talent2.get()) two->sceneObject().setActive(false);
        RefreshSprite(1, image_line1.get());
        if (engine::Image* line2 = image_line2.get(); line2 && image_line1)
            line2->setSprite(image_line1->sprite());
        RefreshSprite(3, image_lineLeft.get());
    }
    const bool reached = PlayerData::PlayerLevel >= level;
    engine::Ref<engine::Transform>* marks[] = {&fx_ok1, &fx_ok2, &fx_ok3};
    for (int button = 1; button <= kButtons; ++button) {
        const bool shownNode = NodeOf(button) != 0 && (IsOdd() || button != 2);
        // Marks the nodes that are still locked although the player's level is high enough,
        // whether or not the chain has got to them.
        TalentLayout::SetShown(*marks[button - 1], reached && shownNode && Flag(button) == 0);
    }
}

void TalentItem::RefreshSprite(int button, engine::Image* line) {
    const bool unlocked = Flag(button) == 1;
    // Done before the checks below, so the line is updated even when the button or its table row
    // is missing.
    if (line) line->setSprite(unlocked ? UnLockLine : LockLine);
    engine::Button* target = ButtonOf(button);
    const int node = NodeOf(button);
    const static_dna_data* row = node != 0 ? static_dna_data::GetTable(node, false) : nullptr;
    if (!target || !row) return;
    const TalentBonus bonus = TalentBonus::Of(*row);
    if (bonus.kind == TalentBonus::None) return;
    if (auto* picture = target->getComponent<engine::Image>())
        picture->setSprite(unlocked ? UnLockBG : LockBG);
    const auto& icons = unlocked ? btnIconSprite_UnLock : btnIconSprite_Lock;
    const auto kind = static_cast<std::size_t>(bonus.kind);
    // The icon is expected as the button's first child.
    if (target->transform().childCount() > 0 && kind < icons.size()) {
        if (auto* icon = target->transform().child(0)->sceneObject().getComponent<engine::Image>())
            icon->setSprite(icons[kind]);
    }
}

// `index` is a button number from 1 to 3, not a position in orderIds. The effect's object is
// activated before it is played.
void TalentItem::UnLockFx(int index) {
    engine::ParticleEffect* effects[] = {fx_unLock1.get(), fx_unLock2.get(), fx_unLock3.get()};
    if (index < 1 || index > kButtons || !effects[index - 1]) return;
    effects[index - 1]->sceneObject().setActive(true);
    effects[index - 1]->play();
}

// Finds this row in AllTalents and returns the next entry; the last row, or one that is not in the
// list, gets null.
const TalentItem* TalentItem::RowBelow() const {
    const PlayerData* player = GameData::PlayerData.get();
    if (!player) return nullptr;
    const auto& rows = player->AllTalents;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].get() != this) continue;
        return i + 1 < rows.size() ? dynamic_cast<const TalentItem*>(rows[i + 1].get()) : nullptr;
    }
    return nullptr;
}

// A node is open when it is still locked, the player's level is reached and the node before it is
// unlocked. The order is 1, 2, 3 on an odd row and 3, 1 on an even one. So an even row's button 3
// waits for button 3 of the odd row below, and an odd row's button 1 for button 1 of the even row
// below.
bool TalentItem::IsOpen(int button) const {
    if (NodeOf(button) == 0 || Flag(button) == 1 || PlayerData::PlayerLevel < level) return false;
    if (button == 1 && IsLowest()) return true;
    const TalentItem* below = RowBelow();
    if (IsOdd()) {
        if (button == 1) return below && below->talent1isLock == 1;
        return Flag(button - 1) == 1;
    }
    if (button == 1) return talent3isLock == 1;
    return below && below->talent3isLock == 1;
}

// Looks only at the level and at whether a locked node is left; whether a given node is next in
// the chain is decided by IsOpen. Even rows skip button 2, whose flag stays 0 for want of a node.
bool TalentItem::CanUnLock() const {
    if (PlayerData::PlayerLevel < level) return false;
    if (IsOdd()) return talent1isLock == 0 || talent2isLock == 0 || talent3isLock == 0;
    return talent1isLock == 0 || talent3isLock == 0;
}

void TalentItem::OnClickBtnTalent(int button) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(LobbyUIController::kClickSound);
    LobbyUIController* lobby = LobbyUIController::Instance();
    TalentView* view = lobby ? lobby->TalentView.get() : nullptr;
    engine::Button* pressed = ButtonOf(button);
    const int node = NodeOf(button);
    if (!view || !pressed || node == 0) return;
    view->talentOrderId = node;
    // A position in orderIds, unlike talentIndex below, which is the button number: button 3 of an
    // even row gives 0 here and 3 there.
    view->orderIdIndex = IndexOf(button);
    // Not the same member as mainTalentOrderId, used in MoveToContent; the two differ only in the
    // first letter's case.
    view->MainTalentOrderId = 0;
    if (IsOpen(button)) {
        view->ShowUnLockInfo(node, pressed->transform());
    } else {
        view->ShowLockInfo(node, pressed->transform());
    }
    view->talentIndex = button;
}

void TalentItem::MoveToContent() {
    LobbyUIController* lobby = LobbyUIController::Instance();
    TalentView* view = lobby ? lobby->TalentView.get() : nullptr;
    if (!view) return;
    const int frames = static_cast<int>(view->AllFarme.size());
    // Frames are stored from the highest level down: with 60 frames, level 60 takes index 0 and
    // level 1 index 59. Level 0 or one above 60 falls outside and is logged.
    const int index = frames - level;
    if (index < 0 || index >= frames || !view->AllFarme[static_cast<std::size_t>(index)]) {
        engine::Log::error("TalentItem: no frame for level " + std::to_string(level));
        return;
    }
    engine::RectTransform& frame = *view->AllFarme[static_cast<std::size_t>(index)];
    transform().setParent(&frame, false);
    const static_dna_data* core = static_dna_data::GetTable(view->mainTalentOrderId, false);
    const bool coreHere = core && core->PlayerLevel == level;
    // The lowest row gets a core item only if a core belongs to its level.
    if (!coreHere && IsLowest()) return;
    engine::SceneObject* made = engine::Prefabs::instantiate(MainTalentItem::kPrefabPath, &frame).get();
    MainTalentItem* item = made ? made->getComponent<MainTalentItem>() : nullptr;
    if (!item) return;
    if (coreHere) {
        item->InitData(view->mainTalentOrderId, false, false);
        // The counter moves to the next lower core once one is placed, so rows must be moved from
        // the highest level down. With the counter at 5 and 5 not the lowest core, the row at core
        // 5's level leaves it at 4, and the rows under it pass 4 + 1 = 5 until core 4's level is
        // met.
        if (view->mainTalentOrderId != MainTalentItem::kLowestCore) --view->mainTalentOrderId;
    } else {
        item->InitData(view->mainTalentOrderId + 1, true, false);
        item->ChangeLine(true);
    }
}

// The call names no row, so it concerns the player's talents as a whole and not just this item.
void TalentItem::onDestroy() {
    if (PlayerData* player = GameData::PlayerData.get()) player->TalentClear();
}

}  // namespace game
