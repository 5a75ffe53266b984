#pragma once
// One row of the talent tree: the general talents of one player level (three
// on an odd level, two on an even one), their lines and markers. The rows
// form one unlock chain in ascending OrderId: on an odd level [0], [1], [2],
// on the even level above [0] then [1], and so on upward.

#include <memory>
#include <vector>

#include "core/state/ITalentItem.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class Image;
class ParticleEffect;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace game {

struct static_dna_data;

// The bonus of a talent: the first of its four columns that is not 0.
struct TalentBonus {
    enum Kind { None = -1, Attack = 0, Hp = 1, Block = 2, Heal = 3 };
    Kind kind = None;
    int value = 0;

    static TalentBonus Of(const static_dna_data& row);
};

class TalentItem : public engine::Behaviour, public ITalentItem {
public:
    static constexpr const char* kPrefabPath = "UI/TalentItem";
    static constexpr const char* kRootName = "TalentItem";
    static constexpr int kOddNodes = 3;
    static constexpr int kEvenNodes = 2;
    static constexpr int kButtons = 3;

    static void RegisterPrefab();

    // Set by the template. The icon of each button is its child 0.
    engine::Ref<engine::Button> button_talent1;
    engine::Ref<engine::Button> button_talent2;
    engine::Ref<engine::Button> button_talent3;
    engine::Ref<engine::Image> image_lineLeft;
    engine::Ref<engine::Image> image_lineRight;
    engine::Ref<engine::Image> image_line1;
    engine::Ref<engine::Image> image_line2;
    engine::Ref<engine::Text> text_level;
    engine::Ref<engine::Transform> fx_ok1;
    engine::Ref<engine::Transform> fx_ok2;
    engine::Ref<engine::Transform> fx_ok3;
    engine::Ref<engine::ParticleEffect> fx_unLock1;
    engine::Ref<engine::ParticleEffect> fx_unLock2;
    engine::Ref<engine::ParticleEffect> fx_unLock3;
    // Attack, health, damage reduction, healing.
    std::vector<std::shared_ptr<const engine::Sprite>> btnIconSprite_Lock;
    std::vector<std::shared_ptr<const engine::Sprite>> btnIconSprite_UnLock;
    std::shared_ptr<const engine::Sprite> LockLine;
    std::shared_ptr<const engine::Sprite> UnLockLine;
    std::shared_ptr<const engine::Sprite> LockBG;
    std::shared_ptr<const engine::Sprite> UnLockBG;

    int level = 0;
    std::vector<int> orderIds;  // the row's general talents, ascending
    // Per button: 1 when its talent is UNLOCKED.
    int talent1isLock = 0;
    int talent2isLock = 0;
    int talent3isLock = 0;
    int isLock = 0;  // 1 when some talent of the row is unlocked

    // The row of `OrderId`'s level, its flags from the server's progress and
    // the bonuses of its unlocked talents; it joins the player's rows.
    void InitData(int OrderId, bool test);
    void RefreshView();
    void RefreshTalent(int talent1, int talent2, int talent3, int isFirst);
    void UnLockFx(int index);
    void OnClickBtnTalent1() { OnClickBtnTalent(1); }
    void OnClickBtnTalent2() { OnClickBtnTalent(2); }
    void OnClickBtnTalent3() { OnClickBtnTalent(3); }
    // Into its frame of the view; a core node or a line segment beside it.
    void MoveToContent();
    // Some talent of the row is shown, locked and within the player's level.
    bool CanUnLock() const;

    bool IsOdd() const { return level % 2 != 0; }
    bool IsLowest() const { return !orderIds.empty() && orderIds.front() == 1; }
    // The talent on a button (1 to 3) and its index in orderIds; 0 and -1
    // when the button shows none (also for a row the table left short).
    int NodeOf(int button) const;
    int IndexOf(int button) const;
    int Flag(int button) const;
    void SetFlag(int button, int value);
    engine::Button* ButtonOf(int button) const;
    // The talent on the button is locked, its predecessor in the chain is
    // unlocked and the player has the row's level.
    bool IsOpen(int button) const;

protected:
    void onDestroy() override;

private:
    void OnClickBtnTalent(int button);
    void RefreshSprite(int button, engine::Image* line);
    // The row one level lower (the next of the player's rows), or null.
    const TalentItem* RowBelow() const;
};

}  // namespace game
