/*
 * Draws a daily or weekly task row and carries out its claim. InitData ties the row to a mission
 * table entry, wires its go button and takes status, target and progress from the server data held
 * by the account; RefreshView then puts those fields on the widgets. After a successful claim the
 * row marks itself claimed, takes new point totals into the panel and moves to the claimed group.
 * Status drives all of this: 0 shows the go button, 1 the claim button, 2 neither.
 */
#include "lobby/shop/MissionItem.h"

#include <string>

#include "account/AccountManager.h"
#include "core/audio/SoundManager.h"
#include "core/data/LobbyTables.h"
#include "core/state/GameData.h"
#include "core/state/PlayerData.h"
#include "core/state/UIConst.h"
#include "lobby/shell/LobbyText.h"
#include "lobby/shell/LobbyUIController.h"
#include "lobby/shell/UIFX_ItemFlock.h"
#include "lobby/shop/MissionPanel.h"
#include "lobby/shop/TaskClaim.h"
#include "protocol/GetTaskAwardData.h"
#include "protocol/TaskData.h"

namespace game {
namespace {

constexpr const char* kTargetMark = "%s";
constexpr int kMedalSound = 9;
constexpr int kMedalFlock = 20;

// Scans to the end on purpose of its result: if a task id occurs twice, the later entry wins.
// Returns nullptr when there is none; otherwise the pointer leads into the given vector.
template <class Entry>
const Entry* LastWithId(const std::vector<Entry>& entries, int taskId) {
    const Entry* found = nullptr;
    for (const Entry& e : entries)
        if (e.taskId == taskId) found = &e;
    return found;
}

}  // namespace

void TaskRowWidgets::Draw(const std::string& text, int target, int progress, int status) const {
    if (auto* b = buttonGo.get()) b->sceneObject().setActive(status == 0);
    if (auto* b = buttonClaim.get()) b->sceneObject().setActive(status == 1);
    if (auto* t = info.get()) {
        // "Win %s games" with target 5 becomes "Win 5 games". A text without the mark gets the
        // number added at its end.
        const std::size_t mark = text.find(kTargetMark);
        if (mark == std::string::npos) {
            t->setText(text + std::to_string(target));
        } else {
            // Text from a second mark onwards is dropped: "A %s B %s C" with target 3 gives "A 3 B
            // ".
            const std::size_t next = text.find(kTargetMark, mark + 2);
            const std::string second =
                text.substr(mark + 2, next == std::string::npos ? std::string::npos : next - mark - 2);
            t->setText(text.substr(0, mark) + std::to_string(target) + second);
        }
    }
    if (auto* t = value.get()) t->setText(std::to_string(progress) + "/" + std::to_string(target));
    // A target of zero or less shows an empty bar and avoids a division by zero.
    if (auto* b = bar.get())
        b->setFillAmount(target > 0 ? static_cast<float>(progress) / static_cast<float>(target) : 0.0f);
}

void MissionItem::ReadServerEntry() {
    const AccountManager& account = AccountManager::Instance();
    const static_mission_data* data = static_mission_data::Find(OrderId);
    if (!account.TaskData || !data) return;
    const TaskBody& body = account.TaskData->body;
    // With no matching entry the row keeps its earlier status, target and progress. The generic
    // lambda serves both branches, whatever the entry types of the daily and weekly lists are.
    const auto apply = [this](const auto* entry) {
        if (!entry) return;
        status = entry->status;
        targetValue = entry->target;
        nowValue = entry->progress;
    };
    if (type == MissionPanel::kDaily) {
        apply(LastWithId(body.dailyTask.task, data->TaskId));
    } else {
        apply(LastWithId(body.weeklyTask.task, data->TaskId));
    }
}

void MissionItem::InitData(int orderId, int test) {
    OrderId = orderId;
    const static_mission_data* data = static_mission_data::Find(orderId);
    type = data ? data->Type : 0;
    if (auto* go = row.buttonGo.get(); go && panel && data) {
        // InitData runs again on each panel refresh and GoTo only adds a listener, so old ones are
        // cleared first; otherwise one press would act several times.
        go->onClick().removeAllListeners();
        panel->GoTo(data->Goto, *go);
    }
    if (test != 0) {
        status = 0;
        nowValue = 0;
    } else {
        ReadServerEntry();
    }
    if (PlayerData* player = GameData::PlayerData.get()) {
        bool listed = false;
        // Repeated calls must not list the same row twice, so it is added only if absent.
        for (const auto& cell : player->AllTask) listed = listed || cell.get() == this;
        if (!listed) player->AllTask.emplace_back(this);
    }
    RefreshView(1);
}

void MissionItem::RefreshView(int refreshType) {
    if (refreshType == 1) ReadServerEntry();
    const static_mission_data* data = static_mission_data::Find(OrderId);
    if (!data) return;
    point = type == MissionPanel::kDaily ? data->DailyPoint : data->WeeklyPoint;
    if (auto* t = medalValue.get()) t->setText(std::to_string(point));
    row.Draw(LobbyText::Get(data->TaskText), targetValue, nowValue, status);
}

void MissionItem::MoveToTrans() {
    MissionPanel* owner = panel.get();
    engine::RectTransform* group = owner ? owner->GetTrans(status, type) : nullptr;
    if (!group) return;
    transform().setParent(group, false);
    transform().setAsLastSibling();
    sceneObject().setActive(true);
}

void MissionItem::OnClickClaim() {
    const engine::Ref<MissionItem> self = this;
    TaskClaim::Send(claimGuard_, type, OrderId, status, [self] {
        MissionItem* item = self.get();
        MissionPanel* owner = item ? item->panel.get() : nullptr;
        if (!item || !owner) return;
        // Set before the redraw, with mode 2, because mode 1 would read the status from TaskData
        // again and could bring back the one from before the claim.
        item->status = 2;
        item->RefreshView(2);
        owner->RefreshPoint(item->type);
        item->MoveToTrans();
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(kMedalSound);
        LobbyUIController* lobby = LobbyUIController::Instance();
        auto* flock = lobby ? lobby->UIFX_ItemFlock.get() : nullptr;
        engine::Text* medals = owner->medalValues[0].get();
        const engine::Ref<MissionPanel> panel = owner;
        if (flock && medals && medals->transform().parent()) {
            const engine::Vec3 world = medals->transform().parent()->position();
            const engine::Vec2 end = UIConst::GetScreenPointToLocalPoint({world.x, world.y});
            // When the medals can fly, the point display is refreshed only from the flock's
            // callback; otherwise it is refreshed at once. The Ref covers a panel destroyed in
            // between.
            flock->SpawnItem1Flock(kMedalFlock, {0, 0, 0}, {end.x, end.y, 0}, UIFX_ItemFlock::kMedal,
                                   [panel] {
                                       if (panel) panel->RefreshView();
                                   });
        } else {
            owner->RefreshView();
        }
        owner->RefreshItem();
    });
}

}  // namespace game
