#pragma once
// The level-up card choice: the offer pool of the fight, the panel that
// offers three cards from it on each level-up, and the pool's upkeep after a
// pick. The HUD builds the pool when the battle starts and shows the panel
// (the fight already paused); each showing draws anew.

#include <array>
#include <string>
#include <vector>

#include "battle/services/LvupItem.h"
#include "battle/ui/CardItem.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"

namespace game {

class LvupController : public engine::Behaviour {
public:
    static constexpr int kCards = 3;
    static constexpr int kSlots = 6;  // owned weapons, owned buffs
    static constexpr float kPickedScale = 1.2f;
    static constexpr float kPickedGrowSeconds = 0.2f;
    static constexpr float kHideAfter = 0.5f;
    static constexpr float kRestoreAfter = 0.5f;

    // The panel's template, built under the HUD.
    static constexpr const char* kPrefabPath = "UI/LvupPanel";
    static constexpr const char* kRootName = "lvupGO";
    static void RegisterPrefab();

    static LvupController* Instance() { return instance_.get(); }

    std::vector<LvupItem> CanUseList;
    std::array<CardItem, kCards> cardItems;
    std::array<engine::Ref<engine::Image>, kCards> maskImage;
    std::array<engine::Ref<engine::Image>, kSlots> leftImages;
    std::array<engine::Ref<engine::Image>, kSlots> rightImage;
    engine::Ref<engine::Transform> root;  // the panel body that pops in
    engine::Ref<engine::Image> god;       // character art that slides in
    engine::Ref<engine::Transform> trans_reward;
    engine::Ref<engine::SceneObject> guide;

    // Card backgrounds by kind.
    static std::string CardBackground(int kind);

    bool IsSelect() const { return isSelect_; }
    void SetIsSelect(bool select);

    void InitList();
    void RemoveWhenFull(int kind);
    void RemoveFullLv(const LvupItem& item);
    void HideSelf(const std::string& itemID);
    // Cards on offer in this showing (at most kCards, fewer when the pool is short).
    int OfferedCards() const { return offered_; }

protected:
    void awake() override;
    void onEnable() override;
    void onDestroy() override;

private:
    void ShowOwnedIcons() const;
    void DrawCards();
    void PlayEntry();
    void FinishClosing();

    bool isSelect_ = false;
    int offered_ = 0;

    static inline engine::Ref<LvupController> instance_;
};

}  // namespace game
