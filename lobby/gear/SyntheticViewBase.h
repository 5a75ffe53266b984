#pragma once
// What the equipment and the character merge screens share: the list of
// copies of the player's cards with their merge dots, choosing a main item,
// one or two material slots, the preview, the merge and the merge-all
// requests. Each screen supplies its card kind's differences (which cards
// fit, the cost line, the slot pictures, the preview, where it leaves to).

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/AccountManager.h"
#include "core/data/LobbyTables.h"
#include "core/data/TabGet.h"
#include "engine/base/Log.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/gear/CardLook.h"
#include "lobby/gear/MergeLadder.h"
#include "lobby/gear/MergeRule.h"
#include "lobby/shell/RequestGuard.h"
#include "lobby/shell/ViewType.h"

namespace engine {
class Transform;
}

namespace game {

struct Backpack;

class SyntheticViewParts {
public:
    static constexpr float kFlySeconds = 0.35f;
    static constexpr float kTipRise = 100;
    static constexpr float kOneFrameShift = 1000;
    static constexpr float kTwoFrameShift = 800;
    static constexpr float kResultSeconds = 1.7f;
    static constexpr float kFlyingSize = 168.3f;
    static constexpr int kFlyingOrder = 30;
    static constexpr float kFlyingOffsetY = -586;
    static constexpr int kMergeOne = 1;

    // A copy of `card` over the list: its own canvas drawn above it, at the
    // card's place.
    static engine::SceneObject& FlyingCopy(engine::SceneObject& card, engine::Transform& layer);
    // Moves `object` to a local position in kFlySeconds, then `arrived`.
    static engine::Tween Fly(engine::Transform& object, engine::Vec3 to, std::function<void()> arrived);
    // Moves a flying copy over `target` in kFlySeconds, then `arrived`.
    static engine::Tween FlyOver(engine::Transform& object, const engine::Transform& target,
                                 std::function<void()> arrived);
    static void SetShown(engine::Transform* object, bool shown) { CardLook::SetShown(object, shown); }
    // "[main,first]" or "[main,first,second]".
    static std::string MergeIds(int main, int first, int second);
    // The stat row of slot kind `slot` at quality `quality`, or null (logged).
    static const static_upgrade_data* UpgradeRow(int slot, int quality);
};

template <class Card>
class SyntheticViewBase : public engine::Behaviour {
public:
    using Parts = SyntheticViewParts;

    // Scene references both screens have.
    engine::Ref<engine::Text> text_nullSelectTip;
    engine::Ref<engine::Transform> trans_SelectTip;
    engine::Ref<engine::Text> text_selectName;
    engine::Ref<engine::Text> text_nowMaxLevel;
    engine::Ref<engine::Text> text_upMaxLevel;
    engine::Ref<engine::Text> text_upSkillInfo;
    engine::Ref<engine::Transform> trans_img2;
    engine::Ref<engine::Transform> trans_img3;
    engine::Ref<engine::Transform> trans_img4;
    engine::Ref<engine::Transform> trans_tipNeedRoot;
    engine::Ref<engine::Text> text_tipNeedInfo;
    engine::Ref<engine::Transform> trans_pool;
    engine::Ref<engine::Button> btn_exit;
    engine::Ref<engine::Button> btn_comp;
    engine::Ref<engine::Button> btn_syn;
    engine::Ref<engine::SceneObject> obj_comp;
    // The list's content, the card template, the main item, its next
    // quality, and the material slots of the one- and two-material layouts.
    engine::Ref<engine::Transform> listRoot;
    std::string cardPrefab;
    engine::Ref<Card> itemSelect;
    engine::Ref<Card> itemUpShown;
    engine::Ref<Card> item1_1;
    engine::Ref<Card> item2_1;
    engine::Ref<Card> item2_2;

    std::vector<engine::Ref<Card>> allItems;
    engine::Ref<Card> SynItem;
    engine::Ref<Card> SynPropItem1;
    engine::Ref<Card> SynPropItem2;
    bool IsOne = false;
    engine::Vec3 curTipNeedRootPos;

    void SelectSynItem(Card& card);
    void SetDown(Card* card, bool isMat);
    void reductionView();
    engine::SceneObject* insNewItem(Card& card);
    bool canOnceSyn() const;
    void SetSynRedDot();
    void compBtnEvent();
    void ShowReward();
    void synBtnEvent();
    // Destroys this screen's copies with these ids.
    void RemoveItems(const std::vector<int>& ids);
    // The material press: records the card in a free slot, then flies it
    // there, or takes it out when it sits in one.
    void PressMaterial(Card& card);

    // The merge formula of a card's quality, or null (logged).
    static const static_combine_formula* Formula(const Card& card);

    // When the preview's skill line shows on a step that opens a skill.
    enum class SkillLine { WithSkillRow, OnEveryNewSkillStep };

protected:
    // What the card kinds do differently.
    virtual std::vector<Card*> PlayerCards() const = 0;
    virtual void InitCopy(Card& copy, const Card& source) = 0;
    virtual void InitLike(Card& slot, const Card& main, int itemId, int quality) = 0;
    virtual void InitFromEntry(Card& card, const Backpack& entry) = 0;
    virtual bool SameForMaterial(const Card& main, const Card& other) const = 0;
    virtual std::string SameKey(const Card& card) const = 0;
    virtual std::string NeedText(int costType) const = 0;
    virtual std::shared_ptr<const engine::Sprite> SlotIcon(const Card& main) const = 0;
    virtual std::string MaterialPicture(const Card& material) const = 0;
    virtual void refreTipInfo(const Card* card) = 0;
    virtual void RemoveFromLobby(const std::vector<int>& ids) = 0;
    virtual int MergeAllType() const = 0;
    virtual int ResultKind() const = 0;
    virtual void SetDot(Card& card, bool on) = 0;
    virtual engine::Button* ButtonOf(const Card& card) const = 0;
    virtual int LevelOf(const Card& card) const = 0;
    // Keeps a card in the list while a main item is chosen.
    virtual bool Listed(const Card& /*main*/, const Card& /*card*/) const { return true; }

    void onEnable() override;
    void onDisable() override;
    void update() override;

    // The preview, merge and exit buttons: each press bounces, then acts.
    void ListenButtons(std::function<void()> exit);
    // The cards of the player's list `refs` that are of this screen's kind.
    template <class Refs>
    static std::vector<Card*> CardsOf(const Refs& refs) {
        std::vector<Card*> cards;
        for (const auto& ref : refs) {
            if (auto* card = dynamic_cast<Card*>(ref.get())) cards.push_back(card);
        }
        return cards;
    }

    // The candidate rule: C fits M by M's cost type and tier.
    bool Fits(const Card& main, const Card& card) const;
    void SortByQuality();
    void ListAll();
    void ChoosePress(Card& card);
    void FillSlot(Card& slot, const engine::Ref<Card>& material);
    void ResetSlotIcons(const Card& main, bool first, bool second);
    void MoveTip(float rise);
    Card* FindItem(int itemId) const;
    // The preview's head: the hint without a card; for one, its name (from
    // `row`), its level cap and the skill its next quality opens. False
    // without a card.
    template <class Row>
    bool showSelectTip(const Card* card, const Row* row, int maxLevel, SkillLine skillLine);

private:
    void MainArrived();
    void FlyTo(Card& card, Card& slot, bool second);

    RequestGuard merge_;
    RequestGuard mergeAll_;
    int pendingMain_ = 0;  // the main item of the merge whose result is still to show
    engine::Tween tipTween_;
};

}  // namespace game

#include "lobby/gear/SyntheticViewBase.inl"
