/*
 * Each item is one piece of the core column. InitData reads its table row, makes it a node or a
 * bare line segment and appends it to the matching list in PlayerData; RefreshTalent then draws a
 * node from isLock and the player's level. A press asks IsOpen whether TalentView shows the unlock
 * or the lock panel. IsOpen finds the next lower core talent by list position, so nodes must be
 * initialised from the highest down.
 */
#include "lobby/gear/MainTalentItem.h"

#include <string>

#include "core/audio/SoundManager.h"
#include "core/data/LobbyTables.h"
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
#include "engine/ui/Widgets.h"
#include "lobby/gear/TalentLayout.h"
#include "lobby/gear/TalentView.h"
#include "lobby/shell/LobbyUIController.h"

namespace game {
namespace {

namespace w = engine::widgets;
using L = TalentLayout;

// The core column's segment runs from the node's centre down to the centre
// of the row below, so the column is unbroken whatever the rows between.
engine::SceneObject& Build(engine::Transform* parent) {
    const engine::Vec2 size{L::kNodeSize.x, L::kRowHeight};
    engine::SceneObject& root =
        parent ? w::object(MainTalentItem::kRootName, *parent, {L::kCoreX, 0}, size)
               : engine::SceneObject::create<engine::RectTransform>(MainTalentItem::kRootName);
    auto& item = root.addComponent<MainTalentItem>();
    engine::Transform& tra = root.transform();
    item.LockLine = engine::Sprites::load("Sprite/talent_line_lock");
    item.UnLockLine = engine::Sprites::load("Sprite/talent_line_unlock");
    item.LockBG = engine::Sprites::load("Sprite/talent_bg_lock");
    item.UnLockBG = engine::Sprites::load("Sprite/talent_bg_unlock");
    engine::Image& line = w::image("image_Line", tra, {0, -L::kRowHeight / 2}, {L::kLineWidth, L::kRowHeight},
                                   engine::Color::white(), "Sprite/talent_line_lock");
    // The line crosses the lower half of this node and reaches into the row below, so it must not
    // catch presses meant for the buttons.
    line.setRaycastTarget(false);
    item.image_Line = &line;
    item.fx_ok = &L::Marker("fx_ok", tra, {});
    item.button_mainTalent = &L::NodeButton("button_mainTalent", tra, {}, item.LockBG);
    if (engine::Button* button = item.button_mainTalent.get()) {
        // Relies on NodeButton having given the button a first child, which carries the icon.
        if (auto* icon = button->transform().child(0)->sceneObject().getComponent<engine::Image>())
            icon->setSprite("Sprite/talent_core");
    }
    item.fx_unLock = &L::UnlockEffect("fx_unLock", tra, {});
    return root;
}

}  // namespace

void MainTalentItem::RegisterPrefab() {
    engine::Prefabs::add(kPrefabPath, Build);
}

void MainTalentItem::InitData(int orderId, bool line, bool test) {
    const static_dna_data* row = static_dna_data::GetTable(orderId, false);
    // The item then keeps OrderId 0 and joins neither list, so later refreshes pass it by.
    if (!row) {
        engine::Log::error("MainTalentItem: no static_dna_data row " + std::to_string(orderId));
        return;
    }
    // Set before the branch because segments carry a level too.
    level = row->PlayerLevel;
    PlayerData* player = GameData::PlayerData.get();
    // A segment returns before OrderId is set; that 0 is what keeps RefreshTalent and IsOpen away
    // from it, and its picture changes only through ChangeLine.
    if (line) {
        if (auto* button = button_mainTalent.get()) button->sceneObject().setActive(false);
        TalentLayout::SetShown(fx_ok, false);
        if (player) player->AllMainTalentsLine.emplace_back(this);
        return;
    }
    OrderId = orderId;
    // Unlocked once the server's core progress reaches the row's EvolveId: progress 3 unlocks
    // EvolveId 3 but not 4. In test mode every node starts locked.
    isLock = !test && TalentLayout::ServerCore() >= row->EvolveId ? 1 : 0;
    // The lowest core talent has nothing beneath it to connect to.
    TalentLayout::SetShown(image_Line, orderId != kLowestCore);
    // The append order matters, as IsOpen reads the following entry as the next lower core talent.
    if (player) player->AllMainTalents.emplace_back(this);
    RefreshTalent();
}

void MainTalentItem::RefreshTalent() {
    if (OrderId == 0) return;
    const bool unlocked = isLock == 1;
    // The marker depends on level alone; the state of the lower core talent is checked only in
    // IsOpen.
    TalentLayout::SetShown(fx_ok, !unlocked && PlayerData::PlayerLevel >= level);
    if (auto* button = button_mainTalent.get()) {
        if (auto* picture = button->getComponent<engine::Image>())
            picture->setSprite(unlocked ? UnLockBG : LockBG);
        // Refreshing happens repeatedly, and without this flag each call would add another
        // listener, so one press would run the handler several times.
        if (!bound_) {
            bound_ = true;
            button->onClick().addListener([this] { OnClickBtnMainTalent(); });
        }
    }
    ChangeLine(!unlocked);
}

void MainTalentItem::ChangeLine(bool locked) {
    if (auto* line = image_Line.get()) line->setSprite(locked ? LockLine : UnLockLine);
}

// Plays the effect and nothing more: isLock and the pictures stay as they are until isLock is set
// and RefreshTalent runs.
void MainTalentItem::UnLockFx() {
    if (auto* effect = fx_unLock.get()) {
        effect->sceneObject().setActive(true);
        effect->play();
    }
}

bool MainTalentItem::IsOpen() const {
    if (OrderId == 0 || isLock == 1) return false;
    // Has no lower neighbour to test, so it uses the fixed level instead of the table's.
    if (OrderId == kLowestCore) return PlayerData::PlayerLevel >= kLowestCoreLevel;
    if (PlayerData::PlayerLevel < level) return false;
    const PlayerData* player = GameData::PlayerData.get();
    if (!player) return false;
    const auto& nodes = player->AllMainTalents;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].get() != this) continue;
        // The node at index 4 looks at index 5. The last entry has no successor, and a null or
        // differently typed one fails the cast; either way the node is not open.
        const auto* next =
            i + 1 < nodes.size() ? dynamic_cast<const MainTalentItem*>(nodes[i + 1].get()) : nullptr;
        return next && next->isLock == 1;
    }
    // A node absent from the list counts as not open.
    return false;
}

void MainTalentItem::OnClickBtnMainTalent() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(LobbyUIController::kClickSound);
    LobbyUIController* lobby = LobbyUIController::Instance();
    TalentView* view = lobby ? lobby->TalentView.get() : nullptr;
    engine::Button* button = button_mainTalent.get();
    if (!view || !button) return;
    if (IsOpen()) {
        view->ShowUnLockInfo(OrderId, button->transform());
        // Picking a core talent zeroes the other id so the view does not hold both; the lock panel
        // below changes neither here.
        view->talentOrderId = 0;
        view->MainTalentOrderId = OrderId;
    } else {
        view->ShowLockInfo(OrderId, button->transform());
    }
}

void MainTalentItem::onDestroy() {
    // Runs once for each destroyed node or segment, so TalentClear has to tolerate repeated calls.
    if (PlayerData* player = GameData::PlayerData.get()) player->TalentClear();
}

}  // namespace game
