#pragma once
// A core talent of the tree, or a line segment of the core column in a row
// without a core talent. The segment below a core talent lights up when it
// is unlocked.

#include <memory>

#include "core/state/IMainTalentItem.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class Image;
class ParticleEffect;
class Sprite;
class Transform;
}  // namespace engine

namespace game {

class MainTalentItem : public engine::Behaviour, public IMainTalentItem {
public:
    static constexpr const char* kPrefabPath = "UI/MainTalentItem";
    static constexpr const char* kRootName = "MainTalentItem";
    static constexpr int kLowestCore = 241;
    static constexpr int kHighestCore = 261;
    static constexpr int kLowestCoreLevel = 2;

    static void RegisterPrefab();

    engine::Ref<engine::Button> button_mainTalent;
    engine::Ref<engine::Image> image_Line;
    engine::Ref<engine::Transform> fx_ok;
    engine::Ref<engine::ParticleEffect> fx_unLock;
    std::shared_ptr<const engine::Sprite> LockLine;
    std::shared_ptr<const engine::Sprite> UnLockLine;
    std::shared_ptr<const engine::Sprite> LockBG;
    std::shared_ptr<const engine::Sprite> UnLockBG;

    int OrderId = 0;  // 0 for a line segment
    int isLock = 0;   // 1 when UNLOCKED
    int level = 0;

    // A core node (`line` false) or a segment whose level is the core node's above it.
    void InitData(int orderId, bool line, bool test);
    void RefreshTalent();
    // The locked line picture when true, the unlocked one when false.
    void ChangeLine(bool isLock);
    void UnLockFx();
    void OnClickBtnMainTalent();
    // Locked, and either the lowest core talent at level 2, or the player
    // has its level and the next lower core talent is unlocked.
    bool IsOpen() const;

protected:
    void onDestroy() override;

private:
    bool bound_ = false;  // the press is bound once the node first shows
};

}  // namespace game
