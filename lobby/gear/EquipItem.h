#pragma once
// An equipment card: each owned piece of equipment is exactly one card, both
// the item's model and its widget; display-only copies show in reward lists.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/state/EquipType.h"
#include "core/state/IEquipCard.h"
#include "core/state/QualityType.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class Image;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace game {

struct static_gear_data;
struct static_upgrade_data;

class EquipItem : public engine::Behaviour, public IEquipCard {
public:
    static constexpr const char* kPrefabPath = "UI/EquipItem";
    static constexpr const char* kRootName = "EquipItem";

    // A card under an object of this name shows neither the arrow nor the level.
    static constexpr const char* kBareParentName = "Root";
    // The arrow bounces to this local y and back, forever.
    static constexpr float kUpBounceY = -37;
    static constexpr float kUpBounceSeconds = 0.5f;

    // Registers the card template under kPrefabPath.
    static void RegisterPrefab();

    // IEquipCard.
    int ItemId() const override { return itemId_; }
    ::game::EquipType EquipType() const override { return equipType_; }
    int Value() const override { return value_; }
    int ValueType() const override { return valueType_; }
    std::vector<int> weaponSkills() const override { return weaponSkills_; }
    void InitData(int itemId, const std::string& weaponId, bool isUse, int level, int qualityType,
                  bool inGameScene) override;

    const std::string& WeaponId() const { return weaponId_; }
    bool IsUse() const { return isUse_; }
    void setIsUse(bool isUse) { isUse_ = isUse; }
    bool InGameScene() const { return inGameScene_; }
    int level() const { return level_; }
    int Maxlevel() const { return maxLevel_; }
    ::game::QualityType QualityType() const { return qualityType_; }
    // The rows the card was built from; null when the tables lack them.
    const static_gear_data* Tab() const;
    const static_upgrade_data* TabUpgrade() const;
    bool IsCandUp() const { return isCandUp_; }
    bool IsCanSyn() const { return isCanSyn_; }
    bool IsSelectToSyn() const { return isSelectToSyn_; }
    void setIsSelectToSyn(bool on) { isSelectToSyn_ = on; }
    bool IsSelectToMat() const { return isSelectToMat_; }
    void setIsSelectToMat(bool on) { isSelectToMat_ = on; }

    // A new level: the value follows, the cap and skills stay.
    void Upgrade(int level);
    // Whether the item can be upgraded now, and the arrow and level text that follow.
    void ShowUpTip();
    // Whether the coins and drawings held pay the next level below the cap, at this moment.
    bool CanUpNow() const;
    // The merge dot (or, with equipDot, the fits-an-empty-slot dot).
    void SetRedDotActive(bool active, bool setCanSyn, bool equipDot);
    // Switches the card's press on or off.
    void setBtnClick(bool on);
    // Shows or hides the card's "can upgrade" arrow.
    void setImgUpActive(bool on);
    // The level text on or off, showing `level` (the card's own when 0).
    void setLevelTextActive(bool show, int level);
    // The merge screen's marks; a locked card cannot be pressed.
    void SetSynState(bool selected, bool locked);
    void SetMaterialMASK(bool on);
    void UpdataItemId(int id) { itemId_ = id; }
    // Shows `sprite` as the picture; null brings back the item's own.
    void ChangeIcon(std::shared_ptr<const engine::Sprite> sprite);
    // Display only: the card takes no touches.
    void CloseChackInPut();
    // Replaces the press (for the merge screen, which fills its material
    // slots with CardLook::FillMaterialSlot): the punch, then `press`.
    void RefreshClickAddListener(std::function<void()> press);

    // Set by the template.
    engine::Ref<engine::Image> img_equipIconBg;
    engine::Ref<engine::Image> img_equipIcon;
    engine::Ref<engine::Image> img_equipTypeIcon;
    engine::Ref<engine::Image> img_equipTypeBg;
    engine::Ref<engine::Image> img_up;
    engine::Ref<engine::Text> text_level;
    engine::Ref<engine::Button> Btn_click;
    engine::Ref<engine::Transform> trans_select;
    engine::Ref<engine::Transform> trans_lock;
    engine::Ref<engine::Transform> trans_use;
    engine::Ref<engine::Image> trans_quaImg;
    engine::Ref<engine::Text> text_quaUp;
    engine::Ref<engine::Image> img_redDot;
    engine::Ref<engine::Image> img_redDotForEquip;

protected:
    void update() override;

    int itemId_ = 0;
    std::string weaponId_;
    bool isUse_ = false;
    bool inGameScene_ = false;
    int level_ = 0;
    ::game::QualityType qualityType_ = ::game::QualityType::Q10;
    ::game::EquipType equipType_ = ::game::EquipType::Necklace;
    int value_ = 0;
    int valueType_ = 0;
    std::vector<int> weaponSkills_;
    bool btnClick_ = true;
    bool imgUp_ = true;

private:
    void ShowPictures();
    void ShowLevel(int level);
    void ShowArrow(bool shown);
    void OnClick();

    int tabKey_ = 0;         // static_gear_data
    int tabUpgradeKey_ = 0;  // static_upgrade_data
    int maxLevel_ = 0;
    bool isCandUp_ = false;
    bool isCanSyn_ = false;
    bool isSelectToSyn_ = false;
    bool isSelectToMat_ = false;
    bool isShowUp_ = false;
    engine::Tween upBounce_;
};

}  // namespace game
