/*
 * Builds the mail detail popup, fills it for one mail and claims that mail's attachment. The
 * mail's position ties everything together: it picks the list row, the element of the account's
 * mail list and, plus one, the text table's key, so these must stay in the same order. OpenPanel
 * stores that position in Index and Claim works from it. The claim's callback then marks both the
 * account's mail and the row as claimed, credits the reward and closes the popup.
 */
#include "lobby/shop/MailInfoPanel.h"

#include "account/AccountManager.h"
#include "core/data/LobbyTables.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Widgets.h"
#include "lobby/shell/LobbyScreens.h"
#include "lobby/shell/LobbyText.h"
#include "lobby/shell/LobbyUIController.h"
#include "lobby/shell/OpenBoxPanel.h"
#include "lobby/shop/MailItem.h"
#include "lobby/shop/MailPanel.h"

namespace game {
namespace {

namespace w = engine::widgets;

// Layout of the popup, in canvas units (origin at the body's centre).
constexpr engine::Vec2 kBodySize{880, 780};
constexpr float kTitleY = 320;
constexpr engine::Vec2 kTitleSize{700, 90};
constexpr engine::Vec2 kCloseSize{84, 84};
constexpr engine::Vec2 kClosePos{380, 320};
constexpr engine::Vec2 kTextSize{760, 200};
constexpr float kTextY = 150;
constexpr float kRewardY = -60;
constexpr engine::Vec2 kRewardSize{760, 200};
constexpr engine::Vec2 kClaimSize{280, 90};
constexpr float kClaimY = -280;
constexpr int kTextFont = 38;
constexpr int kButtonFont = 44;
constexpr engine::Color kPanelColor{0.16f, 0.19f, 0.27f, 1};
constexpr engine::Color kRewardColor{0.10f, 0.12f, 0.18f, 1};
constexpr engine::Color kClaimColor{0.26f, 0.63f, 0.28f, 1};
constexpr engine::Color kCloseColor{0.75f, 0.22f, 0.20f, 1};
constexpr engine::Color kTextColor{0.90f, 0.92f, 0.97f, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};

engine::SceneObject& Build(engine::Transform* parent) {
    engine::SceneObject& root = LobbyScreens::Panel(parent, MailInfoPanel::kRootName);
    auto& panel = root.addComponent<MailInfoPanel>();
    // The shade (child 0) closes the detail too.
    engine::SceneObject& shade = root.transform().child(0)->sceneObject();
    shade.setName(MailInfoPanel::kBGCloseName);
    // The shade has no button of its own until one is added here; start gives it the same action
    // as the close button.
    panel.btn_BGClose = &shade.addComponent<engine::Button>();
    engine::Transform& body =
        w::image(LobbyScreens::kBodyName, root.transform(), {}, kBodySize, kPanelColor).transform();
    w::text("Title", body, {0, kTitleY}, kTitleSize, LobbyText::Get("ui_mail"), LobbyScreens::kTitleFontSize,
            engine::TextAnchor::MiddleCenter, LobbyScreens::kTitleColor);
    engine::Button& close = w::button(MailInfoPanel::kCloseName, body, kClosePos, kCloseSize, kCloseColor);
    w::text("Text", close.transform(), {}, kCloseSize, "X", kButtonFont);
    panel.btn_Close = &close;
    engine::Text& text = w::text(MailInfoPanel::kTextName, body, {0, kTextY}, kTextSize, "", kTextFont,
                                 engine::TextAnchor::UpperLeft, kTextColor);
    text.setWrap(true);
    panel.tex_Info = &text;
    engine::Image& reward =
        w::image(MailInfoPanel::kRewardName, body, {0, kRewardY}, kRewardSize, kRewardColor);
    reward.setRaycastTarget(false);
    panel.obj_Reward = &reward.sceneObject();
    // The box is a child of the reward area, so hiding obj_Reward hides it too. The claim button
    // belongs to the body and has to be hidden separately. The size given here lasts only until
    // OpenPanel applies the picture's native size.
    engine::Image& box =
        w::image(MailInfoPanel::kBoxName, reward.transform(), {}, {400, 340}, kWhite, "Sprite/mail_box");
    box.setRaycastTarget(false);
    panel.img_Box = &box;
    engine::Button& claim = w::button(MailInfoPanel::kClaimName, body, {0, kClaimY}, kClaimSize, kClaimColor);
    w::text("Text", claim.transform(), {}, kClaimSize, LobbyText::Get("ui_claim"), kButtonFont);
    panel.btn_Claim = &claim;
    root.setActive(false);
    return root;
}

MailItem* Row(int index) {
    LobbyUIController* lobby = LobbyUIController::Instance();
    MailPanel* list = lobby ? lobby->MailPanel.get() : nullptr;
    // Null for a missing lobby or list and for an index out of range; the row's own Ref may be
    // empty as well. Callers must test the result.
    if (!list || index < 0 || index >= static_cast<int>(list->mailItems.size())) return nullptr;
    return list->mailItems[static_cast<std::size_t>(index)].get();
}

}  // namespace

void MailInfoPanel::RegisterPrefab() {
    engine::Prefabs::add(kPrefabPath, Build);
}

void MailInfoPanel::start() {
    if (auto* button = btn_Claim.get()) button->onClick().addListener([this] { Claim(); });
    for (const auto& button : {btn_Close, btn_BGClose}) {
        if (auto* b = button.get()) b->onClick().addListener([this] { ClosePanel(); });
    }
}

void MailInfoPanel::OpenPanel(int index) {
    MailItem* row = Row(index);
    // Without a row nothing changes: Index and the popup stay as they were.
    if (!row) return;
    Index = index;
    if (engine::Transform* body = transform().child(LobbyScreens::kBodyIndex))
        LobbyUIController::PopupAni(*body);
    sceneObject().setActive(true);
    const bool claimed = row->status == MailPanel::kClaimed;
    if (auto* claim = btn_Claim.get()) {
        // One guard serves every mail, so a claim still pending for one mail also disables the
        // button when another is opened.
        claim->setInteractable(!claimed && !guard_.InFlight());
        if (auto* picture = claim->sceneObject().getComponent<engine::Image>()) {
            picture->setLook(claimed ? LobbyUIController::LOCK_material : engine::ImageLook::Normal);
        }
        // A mail without an attachment shows neither the claim button nor the reward area, only
        // its text.
        claim->sceneObject().setActive(row->hasReward);
    }
    if (auto* area = obj_Reward.get()) area->setActive(row->hasReward);
    if (auto* box = img_Box.get()) {
        box->setSprite(claimed ? got : get);
        box->setNativeSize();
        box->transform().setLocalScale({kBoxScale, kBoxScale, kBoxScale});
    }
    // Table keys start at 1: the mail at position 3 reads key 4. A missing entry sets an empty
    // text, so the previous mail's words do not remain.
    const static_mail_data* mail = static_mail_data::GetTable(index + 1);
    if (auto* text = tex_Info.get()) text->setText(mail ? mail->Text : std::string());
}

void MailInfoPanel::ClosePanel() {
    sceneObject().setActive(false);
}

void MailInfoPanel::Claim() {
    AccountManager& account = AccountManager::Instance();
    MailItem* row = Row(Index);
    if (!row || row->status == MailPanel::kClaimed || !account.MailData) return;
    const auto& mails = account.MailData->body.mail;
    // Only the upper bound is tested because Row has already refused a negative Index.
    if (Index >= static_cast<int>(mails.size()) || !mails[static_cast<std::size_t>(Index)].reward) return;
    // One claim per mail: further taps wait for its reply, which alone adds the attachment.
    if (!guard_.Begin()) return;
    if (auto* claim = btn_Claim.get()) claim->setInteractable(false);
    account.ChangeMailStatus(
        mails[static_cast<std::size_t>(Index)].id, MailPanel::kClaimed,
        [self = engine::Ref<MailInfoPanel>(this), index = Index] {
            MailInfoPanel* detail = self.get();
            // Released before any early return below, so every reply frees the guard for the next
            // claim.
            if (detail) detail->guard_.End();
            AccountManager& account = AccountManager::Instance();
            // The mail list is looked up again because it may have been replaced or shortened
            // since the request was sent.
            if (!account.MailData || index >= static_cast<int>(account.MailData->body.mail.size())) return;
            Mail& mail = account.MailData->body.mail[static_cast<std::size_t>(index)];
            MailItem* row = Row(index);
            // A reply for a mail already claimed here adds nothing more.
            if (mail.status == MailPanel::kClaimed || !mail.reward ||
                (row && row->status == MailPanel::kClaimed))
                return;
            // Marked before the reward is given, so a second reply for the same mail stops at the
            // check above and credits nothing.
            mail.status = MailPanel::kClaimed;
            // Taken as a copy, so the calls below do not depend on the mail entry staying in
            // place.
            const Reward reward = *mail.reward;
            LobbyUIController* lobby = LobbyUIController::Instance();
            if (auto* box = lobby ? lobby->OpenBoxPanel.get() : nullptr) box->OpenPanel(reward);
            // Depends on neither the popup nor the row: the attachment is credited even if both
            // are gone.
            account.GetReward(reward);
            if (row) {
                // The row keeps its own status beside the account's, and OpenPanel and Claim read
                // the row's, so both copies must change together.
                row->status = MailPanel::kClaimed;
                row->RefreshView();
                if (auto* list = row->panel.get()) {
                    list->MoveItem();
                    list->RefreshItem();
                }
            }
            if (detail) {
                detail->ClosePanel();
                detail->isGet = true;
            }
        });
}

}  // namespace game
