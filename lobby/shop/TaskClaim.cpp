/*
 * Turns a press on a task row into a claim request, using the table row's TaskId rather than the
 * order id.
 */
#include "lobby/shop/TaskClaim.h"

#include <string>
#include <utility>

#include "account/AccountManager.h"
#include "core/audio/SoundManager.h"
#include "core/data/LobbyTables.h"
#include "lobby/shell/LobbyUIController.h"

namespace game {

void TaskClaim::Send(RequestGuard& guard, int type, int orderId, int status, std::function<void()> claimed) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(LobbyUIController::kClickSound);
    const static_mission_data* data = static_mission_data::Find(orderId);
    // The click sound has already played, so a row that cannot be claimed still answers the press.
    if (status != kReached || !data) return;
    const std::string missionType = std::to_string(type);
    const std::string taskId = std::to_string(data->TaskId);
    // The request holds its own copies of both strings, so it can outlive this call.
    guard.Send(
        [missionType, taskId](RequestGuard::Done done) {
            AccountManager::Instance().GetTaskAward(missionType, taskId, done);
        },
        std::move(claimed));
}

}  // namespace game
