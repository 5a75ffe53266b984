/*
 * Declares the popup that shows a single mail from the stored list. Mail rows reach it through the
 * lobby controller and call OpenPanel with their own list position, either at once or after the
 * server has marked the mail read.
 */
#pragma once
// One mail with its attachment: the text, the box, and the claim button
// that takes the attachment once.

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/shell/RequestGuard.h"

namespace game {

class MailInfoPanel : public engine::Behaviour {
public:
    static constexpr const char* kPrefabPath = "UI/MailInfoPanel";
    static constexpr const char* kRootName = "MailInfoPanel";
    static constexpr const char* kRewardName = "obj_Reward";
    static constexpr const char* kTextName = "tex_Info";
    static constexpr const char* kClaimName = "btn_Claim";
    static constexpr const char* kCloseName = "btn_Close";
    static constexpr const char* kBGCloseName = "btn_BGClose";
    static constexpr const char* kBoxName = "img_Box";
    // Separate from the row's own kBoxScale, which is 0.3, so changing one does not resize the
    // other.
    static constexpr float kBoxScale = 0.4f;

    static void RegisterPrefab();

    engine::Ref<engine::SceneObject> obj_Reward;
    engine::Ref<engine::Text> tex_Info;
    engine::Ref<engine::Button> btn_Claim;
    engine::Ref<engine::Button> btn_Close;
    engine::Ref<engine::Button> btn_BGClose;
    engine::Ref<engine::Image> img_Box;
    // got is the opened box and get the closed one; one letter separates them.
    const char* got = "Sprite/mail_box_open";
    const char* get = "Sprite/mail_box";
    int Index = 0;
    bool isGet = false;

    // Shows mail `index` of the list.
    void OpenPanel(int index);
    void ClosePanel();

protected:
    void start() override;

private:
    void Claim();

    RequestGuard guard_;
};

}  // namespace game
