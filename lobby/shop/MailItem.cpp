/*
 * Fills one mailbox row from the stored mail list and keeps its look in step with the mail's
 * status. InitData copies status and reward into the row, RefreshView draws from those copies, and
 * MoveToTrans files the row under the panel group for its status. A press on an unread mail asks
 * the server to mark it read and, on the reply, updates the stored mail and the row before opening
 * the detail panel; other mails open it at once.
 */
#include "lobby/shop/MailItem.h"

#include "account/AccountManager.h"
#include "core/data/LobbyTables.h"
#include "core/state/GameData.h"
#include "core/state/PlayerData.h"
#include "engine/scene/SceneObject.h"
#include "lobby/shell/LobbyUIController.h"
#include "lobby/shop/MailInfoPanel.h"
#include "lobby/shop/MailPanel.h"

namespace game {
namespace {

// Gives nullptr when no mail data is loaded or the index lies outside the list, so callers must
// check the result. The pointer leads into the stored vector, so look it up again after a refetch
// instead of keeping it.
const Mail* StoredMail(int index) {
    const auto& record = AccountManager::Instance().MailData;
    if (!record || index < 0 || index >= static_cast<int>(record->body.mail.size())) return nullptr;
    return &record->body.mail[static_cast<std::size_t>(index)];
}

Mail* StoredMailToChange(int index) {
    return const_cast<Mail*>(StoredMail(index));
}

void Show(const engine::Ref<engine::Button>& button, bool shown,
          engine::ImageLook look = engine::ImageLook::Normal) {
    // Hiding a button also puts its look back to Normal, so a locked look does not linger when the
    // button is shown again.
    engine::Button* b = button.get();
    if (!b) return;
    b->sceneObject().setActive(shown);
    if (auto* picture = b->sceneObject().getComponent<engine::Image>()) {
        picture->setLook(shown ? look : engine::ImageLook::Normal);
    }
}

}  // namespace

void MailItem::start() {
    for (const auto& button : {btn_Read, btn_Claim, btn_Claimed}) {
        if (auto* b = button.get()) b->onClick().addListener([this] { OnPress(); });
    }
}

void MailItem::onDestroy() {
    if (GameData::PlayerData) GameData::PlayerData->ClearMail();
}

void MailItem::InitData(int index) {
    const Mail* mail = StoredMail(index);
    status = mail ? mail->status : MailPanel::kUnread;
    hasReward = mail && mail->reward.has_value();
    Index = index;
    // Table keys start at 1 while list positions start at 0: mail 0 takes its title from table row
    // 1. A missing table row gives an empty title.
    const static_mail_data* row = static_mail_data::GetTable(index + 1);
    if (auto* title = tex_Info1.get()) title->setText(row ? row->Title : std::string());
    RefreshView();
}

void MailItem::RefreshView() {
    if (auto* box = img_Box.get()) {
        box->sceneObject().setActive(hasReward);
        box->setSprite(status == MailPanel::kClaimed ? got : get);
        box->setNativeSize();
        box->transform().setLocalScale({kBoxScale, kBoxScale, kBoxScale});
    }
    const engine::ImageLook lock = LobbyUIController::LOCK_material;
    switch (status) {
        case MailPanel::kUnread:
            Show(btn_Claim, true);
            Show(btn_Read, !hasReward);
            Show(btn_Claimed, false);
            break;
        case MailPanel::kRead:
            Show(btn_Claim, hasReward);
            Show(btn_Read, !hasReward, lock);
            Show(btn_Claimed, false);
            break;
        default:
            Show(btn_Claim, false);
            Show(btn_Read, !hasReward);
            Show(btn_Claimed, hasReward, lock);
            break;
    }
}

void MailItem::MoveToTrans() {
    MailPanel* list = panel.get();
    engine::RectTransform* group = list ? list->GetTrans(status) : nullptr;
    if (!group) return;
    transform().setParent(group, false);
    transform().setAsLastSibling();
    sceneObject().setActive(group != list->Pool.get());
}

void MailItem::MoveToPool() {
    MailPanel* list = panel.get();
    if (!list || !list->Pool) return;
    transform().setParent(list->Pool.get(), false);
    sceneObject().setActive(false);
}

void MailItem::OnPress() {
    LobbyUIController* lobby = LobbyUIController::Instance();
    MailInfoPanel* detail = lobby ? lobby->MailInfoPanel.get() : nullptr;
    if (status != MailPanel::kUnread) {
        if (detail) detail->OpenPanel(Index);
        return;
    }
    const Mail* mail = StoredMail(Index);
    if (!mail || !guard_.Begin()) return;
    AccountManager::Instance().ChangeMailStatus(
        mail->id, MailPanel::kRead, [self = engine::Ref<MailItem>(this), index = Index] {
            // The stored mail is updated before the row is checked, so the read status is kept
            // even if the row was destroyed while the request ran.
            if (Mail* stored = StoredMailToChange(index)) stored->status = MailPanel::kRead;
            MailItem* row = self.get();
            if (!row) return;
            row->guard_.End();
            row->status = MailPanel::kRead;
            row->RefreshView();
            LobbyUIController* lobby = LobbyUIController::Instance();
            if (auto* info = lobby ? lobby->MailInfoPanel.get() : nullptr) info->OpenPanel(row->Index);
            // The new status means another group, so the row is moved first and the heights are
            // measured after it.
            if (auto* list = row->panel.get()) {
                list->MoveItem();
                list->RefreshView();
            }
        });
}

}  // namespace game
