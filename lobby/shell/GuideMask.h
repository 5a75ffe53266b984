#pragma once
// The tutorial mask: darkens everything but a hole over the step's target,
// lets touches through only inside the hole, and shows a finger and a tip.
//
// Self is a weak handle: outside the lobby (in battle, where tutorials are
// finished) the lobby's mask is gone and Self() is null, so callers skip it.

#include "engine/base/Math.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshGraphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lobby/shell/GuideData.h"

namespace game {

class GuideMask : public engine::MeshGraphic {
public:
    static constexpr const char* kPrefabPath = "UI/GuideMask";
    static constexpr const char* kRootName = "GuideMask";
    static constexpr const char* kTargetAreaName = "TargetArea";
    static constexpr const char* kClickMaskName = "ClickMask";
    static constexpr const char* kTipClickName = "tipClick";
    static constexpr const char* kTipRootName = "tipRoot";
    static constexpr const char* kTipTextPath = "tipRoot/Text_tip";
    static constexpr const char* kFingerPath = "UI_shouzhi/shouzhi";
    static constexpr float kHoleSeconds = 0.25f;

    // The registered live mask, or nullptr (outside the lobby too).
    static GuideMask* Self() { return self_.get(); }

    static void RegisterPrefab();

    engine::Ref<engine::RectTransform> _targetArea;
    engine::Ref<engine::RectTransform> _clickMask;
    engine::Ref<engine::RectTransform> tipClick;
    engine::Ref<engine::RectTransform> tipRoot;
    engine::Ref<engine::Text> text_Tip;
    engine::Ref<engine::RectTransform> _target;
    engine::Vec2 _targetMin;
    engine::Vec2 _targetMax;

    // The widget a step points at, or nullptr when its path (or child) finds none.
    static engine::RectTransform* FindTarget(const GuideData& data);

    // Finds the named children, registers as Self and closes.
    void Init();
    void Play(const GuideData& data);
    void Play(engine::RectTransform& target);
    void Close();

    // A touch at this local point is caught unless it lies inside the hole.
    bool raycastValid(engine::Vec2 localPoint) const override;

protected:
    void onEnable() override;
    void lateUpdate() override;
    void populateMesh(engine::UiMesh& mesh) const override;

private:
    // Where a step's hole, finger and tip go relative to its target.
    struct Placement {
        engine::Vec2 mask;
        engine::Vec2 finger;
        engine::Vec2 tip;
    };

    // Puts the hole, finger and tip at the target's centre p (in the mask's units).
    void Place(engine::Vec2 p, const Placement& placement);
    // A target that moves after its step shows (a list laid out a frame
    // later, a scrolled view) takes its hole, finger and tip with it.
    void FollowTarget();
    // Shrinks the hole to the target's size.
    void OpenHole(const engine::RectTransform& target);
    // The hole's corners follow _target; the mesh is rebuilt when they move.
    void Refresh();
    // The target's centre in the mask's local units; false when it cannot be mapped.
    bool TargetPoint(const engine::RectTransform& target, engine::Vec2& p) const;

    engine::Ref<engine::Transform> finger_;
    engine::Ref<engine::RectTransform> stepTarget_;
    engine::Vec2 stepTargetPoint_;
    Placement placement_;
    engine::Tween holeTween_;
    static inline engine::Ref<GuideMask> self_;
};

}  // namespace game
