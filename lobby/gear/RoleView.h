#pragma once
// The character screen, reached from the equipment tab: the hero in use
// (model, name, level, attack, health, weapon and skill, quality), the list
// of the other owned heroes, upgrade, merge and sort. It builds the hero
// cards when the lobby opens and owns the hero merge rule.

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "lobby/gear/RoleItem.h"

namespace engine {
class Button;
class Image;
class ParticleEffect;
class Text;
class Transform;
}  // namespace engine

namespace game {

class RoleView : public engine::Behaviour {
public:
    static constexpr const char* kPrefabPath = "UI/RoleView";
    static constexpr const char* kRootName = "RoleView";

    static constexpr int kByLevel = 1;
    static constexpr int kByQuality = 2;
    static constexpr int kRoleList = 2;  // SortEquipOrRole's item kind

    static void RegisterPrefab();

    engine::Ref<engine::Button> btn_Exit;
    engine::Ref<engine::Button> btn_sort;  // child 0 holds the label
    engine::Ref<engine::Button> btn_synthetic;
    engine::Ref<engine::Transform> btn_syntheticRedDot;
    engine::Ref<engine::Button> btn_upgrade;
    engine::Ref<engine::Transform> btn_upgradeRedDot;
    // The card template and the list the cards live in.
    std::string roleItemPre = RoleItem::kPrefabPath;
    engine::Ref<engine::RectTransform> rolesTra;
    engine::Ref<engine::Transform> rolesShownTra;
    // Holds the card of the hero in use, out of the list.
    engine::Ref<engine::Transform> Pool;
    engine::Ref<engine::Image> img_weaponIcon;
    engine::Ref<engine::Text> text_name;
    engine::Ref<engine::Text> text_level;
    engine::Ref<engine::Text> text_atk;
    engine::Ref<engine::Text> text_hp;
    engine::Ref<engine::Text> text_weaponSkillInfo;
    engine::Ref<engine::Text> text_roleSkillInfo;
    engine::Ref<engine::Text> text_quality;
    // Effects of putting a hero to use.
    std::vector<engine::Ref<engine::ParticleEffect>> Fxs;
    // The list's order: kByLevel or kByQuality.
    int sortIndex = kByLevel;

    // Builds the hero cards from the inventory; the card of the hero in use
    // becomes NowUseRoleItem and leaves the list for the pool.
    void AddRoleItem();
    // The texts and pictures of the hero in use.
    void RefreshRoleInfos();
    // Shows the model of the hero in use.
    void RefreshShowRole();
    void PlayFxs();
    void StopFxs();
    // A hero merge is possible.
    bool CanSyn() const;

protected:
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void lateUpdate() override;

private:
    void OnUpgrade();
    void OnExit();
    void OnSort();

    int listedCards_ = -1;
};

}  // namespace game
