#pragma once
// The talent tab: one row per player level, bottom to top, each with two or
// three general talents bought with coins in one chain, and the core talents
// in their own column. The server keeps two numbers, the highest general and
// the highest core talent unlocked; the tree is rebuilt from them the first
// time the view shows in a lobby visit.

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "lobby/shell/RequestGuard.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class ScrollRect;
class Sprite;
class Transform;
}  // namespace engine

namespace game {

class MainTalentItem;
class TalentItem;

class TalentView : public engine::Behaviour {
public:
    static constexpr const char* kPrefabPath = "UI/TalentView";
    static constexpr const char* kRootName = "TalentView";
    static constexpr const char* kFramePrefabPath = "UI/TalentFrame";
    static constexpr const char* kGuide = "guide_talent";
    static constexpr int kGuideStep = 1;
    static constexpr int kCloseSound = 33;
    // GetTalentInfo's kinds.
    static constexpr int kInfoValue = 0;
    static constexpr int kInfoAdd = 2;
    // The content is this much taller than the rows.
    static constexpr float kContentExtra = 700;
    static constexpr float kDialogSeconds = 0.1f;
    static constexpr float kTipSeconds = 2;
    static constexpr float kScaleBig = 1.1f;
    static constexpr float kScaleSmall = 0.9f;

    static void RegisterPrefab();

    // Templates and scene references.
    std::string FrameItem = kFramePrefabPath;
    std::string talentItemPre;
    engine::Ref<engine::RectTransform> AllTalentTrans;
    engine::Ref<engine::Transform> talentPool;
    engine::Ref<engine::RectTransform> talentContent;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::Transform> trans_unLockInfo;
    engine::Ref<engine::Transform> trans_lockInfo;
    engine::Ref<engine::Transform> trans_Tip;
    engine::Ref<engine::Button> button_closeInfo;
    engine::Ref<engine::Button> button_unLock;
    std::shared_ptr<const engine::Sprite> gold;
    std::shared_ptr<const engine::Sprite> dna;

    int mainTalentOrderId = 0;
    // Frames top to bottom: the frame at index i holds level (frames - i).
    std::vector<engine::Ref<engine::RectTransform>> AllFarme;
    int talentOrderId = 0;
    int orderIdIndex = 0;
    int talentIndex = 0;
    int MainTalentOrderId = 0;
    int TalentGold = 0;

    void RefreshAllItems();
    void RefreshItems();
    void ShowUnLockInfo(int orderId, engine::Transform& buttontrans);
    void ShowLockInfo(int orderId, engine::Transform& buttontrans);
    // kInfoValue: the bonus in decimal ("" without one); kInfoAdd: adds the
    // bonus to the player's talent bonus of its kind and returns "".
    static std::string GetTalentInfo(int orderId, int type);
    // From 0 (type 0) to 1.1, 0.9 and 1, each step `time`; then `action`.
    static void ScaleAnimation(engine::Transform& temp, float time, int type, std::function<void()> action);
    void OpenTip();
    void CloseTip();
    void OnClickBtnClose();
    void OnClickBtnUnLock();

    // The rows, highest level first (the player's list), and the core nodes.
    std::vector<TalentItem*> Rows() const;
    std::vector<MainTalentItem*> CoreNodes() const;
    std::vector<MainTalentItem*> Segments() const;
    bool Built() const { return built_; }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void BuildTree();
    void FitContent();
    void ScrollToProgress();
    void RefreshRedDot() const;
    void HideDialogs();
    void PlaceDialog(engine::Transform& dialog, engine::Transform& button);
    void UnlockGeneral();
    void UnlockCore();

    bool built_ = false;
    RequestGuard unlock_;
};

}  // namespace game
