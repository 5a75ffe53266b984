#pragma once
// The tutorial mask: darkens everything but a hole over the step's target,
// lets touches through only inside the hole, and shows a finger and a tip.

#include "engine/base/Math.h"
#include "engine/scene/Ref.h"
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

    // Finds the named children, registers as Self and closes.
    void Init();
    void Play(const GuideData& data);
    void Play(engine::RectTransform& target);
    void Close();

protected:
    void populateMesh(engine::UiMesh& mesh) const override;

private:
    static inline engine::Ref<GuideMask> self_;
};

}  // namespace game
