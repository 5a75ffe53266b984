#pragma once
// The level reset dialog: the item at its level and at level 1, and the
// refund its levels cost, worked out from the cost tables; the confirm asks
// the server, and the reply's figures are what the player receives.

#include "core/state/EquipType.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "lobby/shell/RequestGuard.h"

namespace game {

class EquipItem;
class RoleItem;

class DemotionPanel : public engine::Behaviour {
public:
    static constexpr const char* kPrefabPath = "UI/DemotionPanel";
    static constexpr const char* kRootName = "DemotionPanel";

    static constexpr int kReset = 3;
    static constexpr float kLevelOneScale = 0.9f;
    static constexpr int kCloseSound = 33;

    // What the levels of an item at `level` cost: the rows 1 to level - 1.
    struct Refund {
        int material = 0;  // drawings or experience bottles
        int coins = 0;
    };
    static Refund HeroRefund(int level);
    static Refund EquipRefund(int level);
    // The static_item_data key of the drawings of a slot (Necklace's for any other).
    static int DrawingsItemId(EquipType type);

    static void RegisterPrefab();

    void OpenPanel(RoleItem& roleItem);
    void OpenPanel(EquipItem& equipItem);
    void ClosePanel();
    void btnDownEvent();

    engine::Ref<RoleItem> openRoleItem;
    engine::Ref<EquipItem> openEquipItem;
    int expNumber = 0;
    int drawingsNumber = 0;
    int coinNumber = 0;

    // Set by the template.
    engine::Ref<engine::RectTransform> trans_deck;
    engine::Ref<engine::RectTransform> trans_root;
    engine::Ref<engine::Button> btn_down;
    engine::Ref<engine::Button> btn_close;

protected:
    void onEnable() override;

private:
    void Open();
    // The present-level card under trans_deck and the level-1 card under trans_root.
    void AddRefundIcon(int itemId, int count);
    void SendReset(int itemId);

    bool bound_ = false;
    RequestGuard resetGuard_;
};

}  // namespace game
