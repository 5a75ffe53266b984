#pragma once
// A supply-crate card of the shop. Draws are the server's: the card sends the
// crate, the way of paying and the crate kind, shows the drawn cards on the
// chest-opening screen, and keeps its own copies of what decides its buttons
// (free and video draws, keys, gems, the guarantee counter). Crates 2 and 3
// share one guarantee counter.

#include <memory>
#include <string>

#include "account/services/AnalysisManager.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lobby/shell/RequestGuard.h"

namespace game {

class DrawCardItem : public engine::Behaviour {
public:
    static constexpr const char* kPrefabPath = "UI/DrawCarditem";
    static constexpr const char* kRootName = "DrawCarditem";
    // Ways of paying, as the buttons number them and as sent.
    static constexpr int kFree = 1;
    static constexpr int kVideo = 2;
    static constexpr int kKey = 3;
    static constexpr int kGems = 4;
    // The crates the rules name.
    static constexpr int kWhiteCrate = 1;
    static constexpr int kBlackCrate = 2;
    static constexpr int kTenDrawCrate = 3;
    static constexpr engine::Vec2 kTenDrawSize{994, 417};
    static constexpr engine::Vec2 kCardSize{490, 800};
    static constexpr int kDrawLimit = 999;
    static constexpr const char* kWhiteCrateName = "NormalDraw";

    static void RegisterPrefab();

    // Set by the template.
    engine::Ref<engine::RectTransform> trans;
    engine::Ref<engine::RectTransform> trans_type1;
    engine::Ref<engine::RectTransform> trans_type2;
    engine::Ref<engine::Button> button_Ads;
    engine::Ref<engine::Button> button_Free;
    engine::Ref<engine::Button> button_Key;
    engine::Ref<engine::Button> button_Gem;
    engine::Ref<engine::Text> text_name;
    engine::Ref<engine::Text> text_info1;
    engine::Ref<engine::Text> text_info2;
    engine::Ref<engine::Text> text_btnInfo;
    engine::Ref<engine::Text> text_gemValue;
    engine::Ref<engine::Text> text_keyValue;
    engine::Ref<engine::Text> text_freeTime;
    engine::Ref<engine::Text> text_chance;
    engine::Ref<engine::Text> text_guaranteed;
    engine::Ref<engine::Image> image_box;
    engine::Ref<engine::Image> image_BG;
    engine::Ref<engine::SceneObject> obj_RedPoint1;
    engine::Ref<engine::SceneObject> obj_RedPoint2;
    std::shared_ptr<const engine::Sprite> box1, box2, box3, BG1, BG2, Key1, Key2;

    int orderId = 0;  // the crate: static_drawbox_data key, and position + 1 in the store's supplyCrate
    int Key = 0;      // white keys held
    int GoldKey = 0;  // black keys held
    int Free = 0;
    int Ads = 0;
    int whiteGuarantee = 0;
    int blackGuarantee = 0;
    int price = 0;  // gems per gem draw
    int DrawIndex = 0;

    void InitData(int itemId);
    void RefreshView();
    // The card's own bookkeeping after a draw the server made.
    void OnClickBtnDraw(int type);
    void RefreshGuaranteed();
    bool hasFree() const { return Ads != 0 || Free != 0 || Key != 0 || GoldKey != 0; }

    // The language row's text with `left` in place of its "%s".
    static std::string GuaranteeText(const std::string& pattern, int left);

protected:
    void onEnable() override;

private:
    void Wire();
    void SetButtonsInteractable(bool interactable);
    void Draw(int type, engine::Button* pressed);
    void SendDraw(int type);
    void OnReply(int type);
    void SendAnalytics(int type);
    // The stored store reply takes the drawn crate's guarantee counter, so a
    // shop built again before the next fetch counts on from it.
    void KeepGuaranteeInStore() const;

    std::string supplyType_;
    AnalysisParams analytics_;
    RequestGuard drawGuard_;
};

}  // namespace game
