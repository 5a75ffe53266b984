#pragma once
// The mailbox: the server's mails grouped as unread, read and claimed. A row
// shows the mail of its position, titled from the mail table row of that
// position.

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

class MailItem;

class MailPanel : public engine::Behaviour {
public:
    static constexpr const char* kPrefabPath = "UI/MailPanel";
    static constexpr const char* kRootName = "MailPanel";
    static constexpr const char* kCloseName = "btn_Close";
    static constexpr const char* kBGCloseName = "btn_BGClose";
    static constexpr const char* kTipName = "tex_Tip";
    // Mail states, as the server keeps them.
    static constexpr int kUnread = 0;
    static constexpr int kRead = 1;
    static constexpr int kClaimed = 2;

    static void RegisterPrefab();

    engine::Ref<engine::Button> btn_Close;
    engine::Ref<engine::Button> btn_BGClose;
    engine::Ref<engine::Text> tex_Tip;
    engine::Ref<engine::RectTransform> Content;
    engine::Ref<engine::RectTransform> UnRead;
    engine::Ref<engine::RectTransform> Read;
    engine::Ref<engine::RectTransform> Got;
    engine::Ref<engine::RectTransform> Pool;
    std::vector<engine::Ref<MailItem>> mailItems;
    bool isFirst = true;

    // Opens the list; the lobby calls it once the mail list has been fetched.
    void OpenPanel();
    // Hides the list and fetches the mail list again for the red dot.
    void ClosePanel();
    // The server lists some mail.
    bool HasNew() const;
    // Each mail's row into the group of its status.
    void MoveItem();
    // Fits the groups and the content to their rows.
    void RefreshItem();
    void RefreshView() { RefreshItem(); }
    void RefreshFrame(engine::RectTransform& group);
    engine::RectTransform* GetTrans(int status) const;

protected:
    void start() override;

private:
    int MailCount() const;
    int filled_ = 0;  // rows filled from the list so far
};

}  // namespace game
