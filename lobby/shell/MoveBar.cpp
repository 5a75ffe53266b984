/*
 * Drives a chapter's progress bar and its three reward boxes: how full the bar is, how each box
 * looks, how the boxes slide, and what a tap on one does. RefreshBox copies a chapter's record out
 * of PlayerData::AllLevelMap into itemData, and the bar and box looks are drawn from that copy. A
 * tap reads the shared record of the selected chapter instead, then previews the reward, logs that
 * it was already taken, or sends a claim. The claim's reply updates the shared record first and
 * the copy after it, so the two agree again. The slide methods move the box buttons' parents
 * between the anchors pos1, pos2 and pos3.
 */
#include "lobby/shell/MoveBar.h"

#include <algorithm>

#include "account/AccountManager.h"
#include "core/common/GameDebug.h"
#include "core/data/LobbyTables.h"
#include "core/data/TabGet.h"
#include "core/state/PlayerData.h"
#include "core/state/UIConst.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "lobby/shell/ChapterRecords.h"
#include "lobby/shell/LobbyUIController.h"
#include "lobby/shell/OpenBoxPanel.h"
#include "lobby/shell/TipRwardFrame.h"

namespace game {
namespace {

// These are child positions, so reordering the icon's children in the prefab would swap or lose
// the marks.
constexpr int kEarnedMark = 0;  // child of a box icon
constexpr int kClaimedMark = 1;

void Show(engine::Image* icon, int child, bool shown) {
    if (engine::Transform* mark = icon ? icon->transform().child(child) : nullptr) {
        mark->sceneObject().setActive(shown);
    }
}

}  // namespace

// claim_ is left out on purpose of the list, so a copy starts with its own fresh guard rather than
// one that is busy with the source's request. The copied references still point at the source's
// objects until remapRefs runs.
MoveBar::MoveBar(const MoveBar& other)
    : Behaviour(other),
      Btn_rewardBox1(other.Btn_rewardBox1),
      Btn_rewardBox2(other.Btn_rewardBox2),
      Btn_rewardBox3(other.Btn_rewardBox3),
      icon1(other.icon1),
      icon2(other.icon2),
      icon3(other.icon3),
      Bar(other.Bar),
      itemData(other.itemData),
      pos1(other.pos1),
      pos2(other.pos2),
      pos3(other.pos3) {}

// Each scene reference copied above needs a line here; one that is left out would keep a clone
// driving the source's object. itemData is plain data and needs none.
void MoveBar::remapRefs(const engine::CloneMap& map) {
    map.remap(Btn_rewardBox1);
    map.remap(Btn_rewardBox2);
    map.remap(Btn_rewardBox3);
    map.remap(icon1);
    map.remap(icon2);
    map.remap(icon3);
    map.remap(Bar);
    map.remap(pos1);
    map.remap(pos2);
    map.remap(pos3);
}

void MoveBar::start() {
    for (int k = 1; k <= ChapterRecords::kBoxCount; ++k) {
        if (engine::Button* box = BoxButton(k)) box->onClick().addListener([this, k] { OnClickBox(k); });
    }
    if (auto* bar = Bar.get()) bar->setFillAmount(0);
}

// Boxes count from 1, and a k other than 1 or 2 falls through to the third box. BoxIcon and Anchor
// choose the same way.
engine::Button* MoveBar::BoxButton(int k) const {
    return (k == 1 ? Btn_rewardBox1 : k == 2 ? Btn_rewardBox2 : Btn_rewardBox3).get();
}

engine::Image* MoveBar::BoxIcon(int k) const {
    return (k == 1 ? icon1 : k == 2 ? icon2 : icon3).get();
}

engine::Transform* MoveBar::Holder(int k) const {
    engine::Button* box = BoxButton(k);
    return box ? box->transform().parent() : nullptr;
}

engine::Transform* MoveBar::Anchor(int k) const {
    return (k == 1 ? pos1 : k == 2 ? pos2 : pos3).get();
}

// The fill rises in three straight stretches, but it stops at a box that is not earned yet,
// whatever the seconds say. Halfway through the second stretch, for example, the fill is midway
// between kBox1Fill and kBox2Fill if box 1 is earned, and kBox1Fill if not.
float MoveBar::FillFor(int seconds, const std::vector<std::string>& box) {
    // Here k counts from 0, so state(0) is box 1. A list that is too short reads as not earned.
    const auto state = [&box](std::size_t k) -> const std::string& {
        return k < box.size() ? box[k] : ChapterRecords::kNotEarned;
    };
    const float r = static_cast<float>(seconds);
    if (r <= kBox1Seconds) return kBox1Fill * r / kStepSeconds;
    if (r <= kBox2Seconds) {
        if (state(0) == ChapterRecords::kNotEarned) return kBox1Fill;
        return kBox1Fill + (kBox2Fill - kBox1Fill) * (r - kBox1Seconds) / kStepSeconds;
    }
    // Past the last stretch this can exceed kFullFill; RefreshBox caps it.
    float fill = kBox2Fill + (kFullFill - kBox2Fill) * (r - kBox2Seconds) / kStepSeconds;
    if (state(2) != ChapterRecords::kNotEarned) fill = kFullFill;
    // Must come after the box 3 test: an unearned box 2 holds the bar at kBox2Fill even when box 3
    // is marked earned.
    if (state(1) == ChapterRecords::kNotEarned) fill = kBox2Fill;
    return fill;
}

void MoveBar::RefreshBox(int levelId) {
    const auto& all = PlayerData::AllLevelMap;
    const auto it =
        std::find_if(all.begin(), all.end(), [levelId](const ItemData& d) { return d.LevelId == levelId; });
    // With no record for levelId the previous one stays and is drawn again.
    if (it != all.end()) itemData = *it;
    refreshBoxShown();
    if (auto* bar = Bar.get())
        bar->setFillAmount(std::min(FillFor(itemData.Record, itemData.box), kFullFill));
}

void MoveBar::refreshBoxShown() {
    for (int k = 1; k <= ChapterRecords::kBoxCount; ++k) {
        engine::Image* icon = BoxIcon(k);
        if (!icon) continue;
        const std::string& state = ChapterRecords::BoxState(itemData, k);
        // Earned and claimed boxes share the normal look; the two child marks tell them apart.
        icon->setLook(state == ChapterRecords::kNotEarned ? LobbyUIController::LOCK_material
                                                          : engine::ImageLook::Normal);
        Show(icon, kEarnedMark, state == ChapterRecords::kEarned);
        Show(icon, kClaimedMark, state == ChapterRecords::kClaimed);
    }
}

void MoveBar::setRightCur() {
    for (int k = 1; k <= ChapterRecords::kBoxCount; ++k) {
        if (engine::Transform* holder = Holder(k); holder && pos3) holder->setPosition(pos3->position());
    }
}

void MoveBar::setLeftCur() {
    for (int k = 1; k <= ChapterRecords::kBoxCount; ++k) {
        if (engine::Transform* holder = Holder(k); holder && pos1) holder->setPosition(pos1->position());
    }
}

// Starts from wherever the holders stand, so calling setRightCur first makes them fan out from
// pos3.
void MoveBar::DoInForRight() {
    for (int k = 1; k <= ChapterRecords::kBoxCount; ++k) {
        engine::Transform* holder = Holder(k);
        engine::Transform* anchor = Anchor(k);
        if (holder && anchor) engine::tween::move(*holder, anchor->position(), kHolderSeconds);
    }
}

void MoveBar::DoInForLeft() {
    for (int k = 1; k <= ChapterRecords::kBoxCount; ++k) {
        engine::Transform* holder = Holder(k);
        engine::Transform* anchor = Anchor(k);
        if (!holder || !anchor || !pos1) continue;
        // Each holder first goes to pos1, then on to its own anchor. Local positions are used as
        // they are, so holders and anchors must share one parent space.
        engine::tween::sequence()
            .append(engine::tween::moveLocal(*holder, pos1->localPosition(), kHolderJumpSeconds))
            .append(engine::tween::moveLocal(*holder, anchor->localPosition(), kHolderSlowSeconds))
            .setTarget(*holder);
    }
}

// Gathers the boxes at pos1. Box 1 is skipped because pos1 is its own anchor; DoRight skips box 3
// likewise.
void MoveBar::DoLeft() {
    for (int k : {2, 3}) {
        if (engine::Transform* holder = Holder(k); holder && pos1) {
            engine::tween::moveLocal(*holder, pos1->localPosition(), kHolderSlowSeconds);
        }
    }
}

void MoveBar::DoRight() {
    for (int k : {1, 2}) {
        if (engine::Transform* holder = Holder(k); holder && pos3) {
            engine::tween::moveLocal(*holder, pos3->localPosition(), kHolderSlowSeconds);
        }
    }
}

void MoveBar::OnClickBox(int k) {
    LobbyUIController* lobby = LobbyUIController::Instance();
    engine::Button* box = BoxButton(k);
    if (!box) return;
    const engine::Vec3 world = box->transform().position();
    const engine::Vec2 point =
        UIConst::GetScreenPointToLocalPoint({world.x, world.y}) + engine::Vec2{0, kPreviewOffsetY};
    const int level = PlayerData::NowSelectLevel;
    const auto& all = PlayerData::AllLevelMap;
    if (all.empty()) return;
    // Chapters count from 1 and records from 0: with 20 records, level 3 gives index 2 and level
    // 25 gives 19. The level > 0 test keeps 0 - 1 from wrapping to a huge size_t, which would pick
    // the last record instead of the first.
    const std::size_t index =
        std::clamp<std::size_t>(level > 0 ? static_cast<std::size_t>(level - 1) : 0, 0, all.size() - 1);
    const std::string& state = ChapterRecords::BoxState(all[index], k);
    if (state == ChapterRecords::kNotEarned) {
        GameDebug::LogError("未满足条件");
        const static_award_level* row =
            static_award_level::Find(TabGet::Get_static_award_level_ORDERID(level, k));
        const std::vector<int> rows =
            row ? TabGet::Get_static_reward_data_ORDERIDs(row->RewardId) : std::vector<int>{};
        engine::Transform* holder = Holder(k);
        if (!holder) return;
        // The tip opens from the animation's callback, so the lobby is looked up again there
        // instead of keeping the earlier pointer.
        LobbyUIController::ClickAni(*holder, [point, rows] {
            if (LobbyUIController* lobby = LobbyUIController::Instance()) {
                if (auto* tip = lobby->TipRwardFrame.get()) tip->OpenFrame(point.x, point.y, rows);
            }
        });
    } else if (state == ChapterRecords::kClaimed) {
        GameDebug::LogError("已领取");
    } else if (lobby) {
        Claim(k, level);
    }
}

void MoveBar::Claim(int k, int level) {
    // A second tap while a claim is pending stops here; the reply releases the guard.
    if (!claim_.Begin()) return;
    // The bar may be destroyed before the reply arrives. The record is still updated and the
    // reward panel still opens then; just the bar's own redraw is skipped.
    const engine::Ref<MoveBar> self(this);
    AccountManager::Instance().ReceiveLevelAward(level, k, [self, k, level] {
        MoveBar* bar = self.get();
        if (bar) bar->claim_.End();
        auto& all = PlayerData::AllLevelMap;
        if (level < 1 || level > static_cast<int>(all.size())) return;
        ItemData& record = all[static_cast<std::size_t>(level - 1)];
        ChapterRecords::RefreshAccountBoxData(record, ChapterRecords::BoxTextPosition(k),
                                              ChapterRecords::kClaimed);
        ChapterRecords::RefreshData(record);
        if (bar) {
            // itemData is a copy, so it has to be taken after the record has changed, or the box
            // would still be drawn as unclaimed.
            bar->itemData = record;
            bar->refreshBoxShown();
        }
        const auto& reply = AccountManager::Instance().ReceiveLevelAwardData;
        LobbyUIController* lobby = LobbyUIController::Instance();
        if (auto* box = lobby && reply ? lobby->OpenBoxPanel.get() : nullptr)
            box->OpenPanel(reply->body.reward);
    });
}

}  // namespace game
