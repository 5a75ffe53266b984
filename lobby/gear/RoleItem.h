#pragma once
// A character card: each owned hero is exactly one card, both the hero's model
// and its widget; display-only copies show in reward lists.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/state/EquipType.h"
#include "core/state/IRoleCard.h"
#include "core/state/QualityType.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class Image;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace game {

struct static_character_attribute;
struct static_upgrade_data;

class RoleItem : public engine::Behaviour, public IRoleCard {
public:
    static constexpr const char* kPrefabPath = "UI/RoleItem";
    static constexpr const char* kRootName = "RoleItem";

    // Registers the card template under kPrefabPath.
    static void RegisterPrefab();

    // IRoleCard.
    int ItemId() const override { return itemId_; }
    int HP() const override { return hp_; }
    int Dph() const override { return dph_; }
    std::vector<int> weaponSkills() const override { return weaponSkills_; }
    void Init(int itemId, const std::string& charId, int level, int qualityType) override;

    const std::string& CharId() const { return charId_; }
    int OrderId() const { return orderId_; }
    int Level() const { return level_; }
    int MaxLevel() const { return maxLevel_; }
    ::game::QualityType QualityType() const { return qualityType_; }
    ::game::EquipType EquipType() const { return ::game::EquipType::Weapon; }
    // The rows the card was built from; null when the tables lack them.
    const static_character_attribute* Tab() const;
    const static_upgrade_data* TabUpgrade() const;
    int WeaponId() const { return weaponId_; }
    int SkillId() const { return skillId_; }
    int GreenSkillId() const { return greenSkillId_; }
    int BlueSkillId() const { return blueSkillId_; }
    int PurpleSkillId() const { return purpleSkillId_; }
    int GoldSkillId() const { return goldSkillId_; }
    int RedSkillId() const { return redSkillId_; }
    const std::string& CNname() const { return cnName_; }
    // Coins and experience bottles the next level costs.
    int needCoin() const { return needCoin_; }
    int needExpBottle() const { return needExpBottle_; }
    bool IsSelectToSyn() const { return isSelectToSyn_; }
    void setIsSelectToSyn(bool on) { isSelectToSyn_ = on; }
    bool IsSelectToMat() const { return isSelectToMat_; }
    void setIsSelectToMat(bool on) { isSelectToMat_ = on; }

    // The hero can be upgraded with what the player holds (the level cap is
    // the caller's to test).
    bool CanUpgrade() const;
    // A new level, at most MaxLevel: costs, health and attack follow.
    void UpGradeLevel(int level);
    void SetRedDotActive(bool active);
    // Switches the card's press on or off.
    void setBtnClick(bool on);
    // Kept for the callers that share code with the equipment card; the
    // character card shows no arrow.
    void setImgUpActive(bool on) { imgUp_ = on; }
    // The level text on or off, showing `level` (the card's own when 0).
    void setLevelTextActive(bool show, int level);
    // The merge screen's marks; the hero in use is marked whatever the rest.
    void SetSynState(bool selected, bool locked);
    void SetMaterialMASK(bool on);
    void UpdataItemId(int id) { itemId_ = id; }
    // Shows `sprite` as the picture; null brings back the hero's own.
    void ChangeIcon(std::shared_ptr<const engine::Sprite> sprite);
    // Moves the card out of the character list into the view's pool (the
    // hero in use), or back to the top of the list.
    void SetInPool();
    void SetInBack();
    // Display only: the card takes no touches.
    void CloseChackInPut();
    // Replaces the press (for the merge screen, which fills its material
    // slots with CardLook::FillMaterialSlot): the punch, then `press`.
    void RefreshClickAddListener(std::function<void()> press);

    // Set by the template.
    engine::Ref<engine::Image> img_iconBg;
    engine::Ref<engine::Image> img_icon;
    engine::Ref<engine::Text> text_level;
    engine::Ref<engine::Button> btn_click;
    engine::Ref<engine::Image> img_up;
    engine::Ref<engine::Transform> trans_select;
    engine::Ref<engine::Transform> trans_lock;
    engine::Ref<engine::Transform> trans_use;
    engine::Ref<engine::Image> trans_quaImg;
    engine::Ref<engine::Text> text_quaUp;
    engine::Ref<engine::Image> img_redDot;

protected:
    int itemId_ = 0;
    std::string charId_;
    int orderId_ = 0;
    int level_ = 0;
    ::game::QualityType qualityType_ = ::game::QualityType::Q10;
    int hp_ = 0;
    int dph_ = 0;
    std::vector<int> weaponSkills_;
    bool btnClick_ = true;

private:
    // Level, costs, health and attack from the rows.
    void ApplyLevel(int level);
    void ShowPicture();
    void OnClick();

    int tabKey_ = 0;         // static_character_attribute
    int tabUpgradeKey_ = 0;  // static_upgrade_data
    int maxLevel_ = 0;
    int weaponId_ = 0;
    int skillId_ = 0;
    int greenSkillId_ = 0;
    int blueSkillId_ = 0;
    int purpleSkillId_ = 0;
    int goldSkillId_ = 0;
    int redSkillId_ = 0;
    std::string cnName_;
    int needCoin_ = 0;
    int needExpBottle_ = 0;
    bool isSelectToSyn_ = false;
    bool isSelectToMat_ = false;
    bool imgUp_ = true;
};

}  // namespace game
