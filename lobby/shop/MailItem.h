#pragma once
// One mail row of the mailbox: title, attachment box and the read / claim /
// claimed buttons (all three act alike: open the mail). The player state
// lists it.

#include "core/state/IMailItem.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/shell/RequestGuard.h"

namespace game {

class MailPanel;

class MailItem : public engine::Behaviour, public IMailItem {
public:
    static constexpr const char* kTitleName = "tex_Info1";
    static constexpr const char* kBoxName = "img_Box";
    static constexpr const char* kReadName = "btn_Read";
    static constexpr const char* kClaimName = "btn_Claim";
    static constexpr const char* kClaimedName = "btn_Claimed";
    static constexpr float kBoxScale = 0.3f;

    engine::Ref<engine::Text> tex_Info1;
    engine::Ref<engine::Image> img_Box;
    engine::Ref<engine::Button> btn_Read;
    engine::Ref<engine::Button> btn_Claim;
    engine::Ref<engine::Button> btn_Claimed;
    engine::Ref<MailPanel> panel;
    const char* get = "Sprite/mail_box";       // attachment not yet claimed
    const char* got = "Sprite/mail_box_open";  // attachment claimed
    int Index = 0;
    int status = 0;
    bool hasReward = false;

    // Fills the row from mail `index` of the stored list.
    void InitData(int index);
    void RefreshView();
    // Into the group of its status, shown, last in it.
    void MoveToTrans();
    // Back to the hidden pool.
    void MoveToPool();

protected:
    void start() override;
    void onDestroy() override;

private:
    void OnPress();

    RequestGuard guard_;
};

}  // namespace game
