/*
 * Draws a shade with a rectangular hole over a chosen widget and catches the touches that fall
 * outside the hole. A Play call shows the objects, maps the target to a point in the mask's own
 * units, starts a tween of the hole's size and places hole, finger and tip around that point. Each
 * late update then follows the target and compares the hole's corners with the stored ones, so the
 * mesh is rebuilt only on a change. Init has to find the children and register the mask before a
 * Close has any effect.
 */
#include "lobby/shell/GuideMask.h"

#include <string>

#include "core/common/GameDebug.h"
#include "engine/base/Log.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Widgets.h"
#include "lobby/shell/LobbyText.h"

namespace game {
namespace {

namespace w = engine::widgets;

// Layout of the template, in canvas units.
constexpr engine::Color kShade{0, 0, 0, 0.72f};
constexpr engine::Vec2 kFingerSize{150, 150};
constexpr engine::Vec2 kTipBoxSize{620, 150};
constexpr engine::Color kTipBoxColor{0.98f, 0.96f, 0.88f, 1};
constexpr engine::Color kTipTextColor{0.13f, 0.14f, 0.18f, 1};
constexpr engine::Vec2 kTipTextSize{580, 130};
constexpr int kTipFontSize = 40;
constexpr float kVertexEpsilon = 1e-10f;

// A null transform, such as a failed find, gives null here, and so does one that is not a
// RectTransform; callers need only one test.
engine::RectTransform* Rect(engine::Transform* transform) {
    return dynamic_cast<engine::RectTransform*>(transform);
}

// Without a parent the root is created on its own. The child names come from the constants that
// Init searches for, so the two must change together.
engine::SceneObject& Build(engine::Transform* parent) {
    engine::SceneObject& root =
        parent ? w::fullScreen(GuideMask::kRootName, *parent)
               : engine::SceneObject::create<engine::RectTransform>(GuideMask::kRootName);
    root.addComponent<GuideMask>().setColor(kShade);
    engine::Transform& t = root.transform();
    // The hole has no picture: the frame around it is the mask's own mesh.
    w::object(GuideMask::kTargetAreaName, t);
    // While the hole moves, every touch is caught (no colour: the frame shows).
    w::fullScreen(GuideMask::kClickMaskName, t).addComponent<engine::Image>().setColor({0, 0, 0, 0});
    engine::SceneObject& tipClick = w::object(GuideMask::kTipClickName, t, {}, kFingerSize);
    // These two nested names spell kFingerPath, which is looked up from tipClick. Renaming either
    // leaves finger_ null, and the step's rotation is then skipped.
    engine::SceneObject& fingerRoot = w::object("UI_shouzhi", tipClick.transform(), {}, kFingerSize);
    // The picture can lie over the hole, so it must not take touches meant for the widget below
    // it; the tip box and its text are set the same way.
    w::image("shouzhi", fingerRoot.transform(), {}, kFingerSize, engine::Color::white(),
             "Sprite/guide_finger")
        .setRaycastTarget(false);
    engine::Image& tipBox = w::image(GuideMask::kTipRootName, t, {}, kTipBoxSize, kTipBoxColor);
    tipBox.setRaycastTarget(false);
    w::text("Text_tip", tipBox.transform(), {}, kTipTextSize, "", kTipFontSize,
            engine::TextAnchor::MiddleCenter, kTipTextColor)
        .setRaycastTarget(false);
    return root;
}

}  // namespace

void GuideMask::RegisterPrefab() {
    engine::Prefabs::add(kPrefabPath, Build);
}

// Missing children are logged but do not stop the setup, since the other methods test each handle
// before using it. finger_ is left out of the check, so a missing finger gives no message.
void GuideMask::Init() {
    engine::Transform& t = transform();
    _targetArea = Rect(t.find(kTargetAreaName));
    _clickMask = Rect(t.find(kClickMaskName));
    tipClick = Rect(t.find(kTipClickName));
    tipRoot = Rect(t.find(kTipRootName));
    engine::Transform* tipText = t.find(kTipTextPath);
    text_Tip = tipText ? tipText->sceneObject().getComponent<engine::Text>() : nullptr;
    finger_ = tipClick ? tipClick->find(kFingerPath) : nullptr;
    if (!_targetArea || !_clickMask || !tipClick || !tipRoot || !text_Tip)
        engine::Log::error("guide: the mask misses one of its children");
    // Has to come before Close, which returns at once while no mask is registered.
    self_ = this;
    Close();
}

// While a mask is registered this does nothing, so showing it again from Play does not run Init,
// which would end by closing it.
void GuideMask::onEnable() {
    if (!self_) Init();
}

// The child is taken first and cast afterwards, so a child that is not a RectTransform also counts
// as not found.
engine::RectTransform* GuideMask::FindTarget(const GuideData& data) {
    engine::SceneObject* found = engine::SceneManager::find(data.targetTraPath);
    engine::Transform* target = found ? &found->transform() : nullptr;
    if (target && data.IsGetChlid) target = target->child(data.ChlidIndex);
    return Rect(target);
}

// Shows the objects before the target is known; both failure exits go through Close, which hides
// them again.
void GuideMask::Play(const GuideData& data) {
    // Blocks touches inside the hole too until the size tween completes and switches this object
    // off.
    if (_clickMask) _clickMask->sceneObject().setActive(true);
    sceneObject().setActive(true);
    if (tipClick) tipClick->sceneObject().setActive(true);
    if (tipRoot) tipRoot->sceneObject().setActive(data.OpenTip);
    if (text_Tip) text_Tip->setText(data.OpenTip ? LobbyText::Get(data.TipText) : std::string());

    engine::RectTransform* rect = FindTarget(data);
    if (!rect) {
        engine::Log::error("guide: no widget at \"" + data.targetTraPath + "\"" +
                           (data.IsGetChlid ? " child " + std::to_string(data.ChlidIndex) : std::string()) +
                           "; the mask closes");
        Close();
        return;
    }
    const engine::Vec3 position = rect->position();
    GameDebug::LogShowy(std::to_string(position.x) + "," + std::to_string(position.y) + "_" +
                        rect->sceneObject().name());

    engine::Vec2 p;
    if (!TargetPoint(*rect, p)) {
        Close();
        return;
    }
    // The scale applies to tipClick and so to everything below it, while the rotation turns only
    // the finger picture inside.
    if (tipClick) tipClick->setLocalScale(data.tipClickScale);
    if (engine::Transform* finger = finger_.get()) finger->setLocalEulerAngles({0, 0, data.tipClickRotation});
    // OpenHole sets _target, which the Refresh at the end of Place measures, so the hole is opened
    // before it is placed.
    OpenHole(*rect);
    stepTarget_ = rect;
    // Kept so that FollowTarget can place everything again later without the step's data.
    placement_ = {data.MaskOffset, data.tipClickOffset, data.tipRootOffset};
    Place(p, placement_);
}

// For p = (100, 50), a finger offset of (60, -70) puts the finger at (160, -20), and a tip offset
// of (0, 260) puts the tip at (100, 310). The bare p is stored without offsets, because
// FollowTarget compares it with a freshly mapped point.
void GuideMask::Place(engine::Vec2 p, const Placement& placement) {
    stepTargetPoint_ = p;
    if (_targetArea) _targetArea->setAnchoredPosition(p + placement.mask);
    if (tipClick) tipClick->setAnchoredPosition(p + placement.finger);
    if (tipRoot) tipRoot->setAnchoredPosition(p + placement.tip);
    Refresh();
}

// Leaves everything where it is when the target is gone, cannot be mapped or has not moved. The
// comparison is exact, so even a tiny move places the parts again.
void GuideMask::FollowTarget() {
    const engine::RectTransform* target = stepTarget_.get();
    engine::Vec2 p;
    if (!target || !TargetPoint(*target, p) || p == stepTargetPoint_) return;
    Place(p, placement_);
}

// Points at a widget without step data. Finger and tip are not activated here, so after a Close
// they stay hidden although Place still moves them.
void GuideMask::Play(engine::RectTransform& target) {
    if (_clickMask) _clickMask->sceneObject().setActive(true);
    sceneObject().setActive(true);
    engine::Vec2 p;
    if (!TargetPoint(target, p)) {
        Close();
        return;
    }
    OpenHole(target);
    stepTarget_ = &target;
    // Drops the previous step's offsets, which FollowTarget would otherwise apply to this target.
    placement_ = {};
    Place(p, placement_);
}

// Goes from world to screen to the mask's own rectangle; p may be used only when the result is
// true, and both Play methods close the mask otherwise.
bool GuideMask::TargetPoint(const engine::RectTransform& target, engine::Vec2& p) const {
    // The lobby canvas draws over the screen: a widget's world point is its screen point.
    const engine::Vec2 screen = engine::RectTransformUtility::worldToScreenPoint(nullptr, target.position());
    const engine::RectTransform* own = rectTransform();
    return own && engine::RectTransformUtility::screenPointToLocalPointInRectangle(*own, screen, p);
}

void GuideMask::OpenHole(const engine::RectTransform& target) {
    engine::RectTransform* area = _targetArea.get();
    if (!area) return;
    // An earlier tween would keep resizing the same area, and its completion could drop the click
    // mask in the middle of the new step.
    holeTween_.kill();
    // The callback holds its own handle instead of this, and tests it, because it runs later, when
    // the object may be gone.
    engine::Ref<engine::RectTransform> clickMask = _clickMask;
    holeTween_ =
        engine::tween::size(*area, target.size(), kHoleSeconds).setUnscaled().onComplete([clickMask] {
            if (clickMask) clickMask->sceneObject().setActive(false);
        });
    // The measured object is the hole area and not the widget, so the drawn hole follows the size
    // tween and the mask offset.
    _target = area;
}

void GuideMask::Close() {
    if (!Self()) return;
    // A tween left running would overwrite the size that is set at the end.
    holeTween_.kill();
    // Stops lateUpdate from following the old target.
    stepTarget_ = nullptr;
    if (tipClick) tipClick->sceneObject().setActive(false);
    if (tipRoot) tipRoot->sceneObject().setActive(false);
    sceneObject().setActive(false);
    if (_clickMask) _clickMask->sceneObject().setActive(false);
    // The next step's hole shrinks from the whole screen to its target.
    const engine::RectTransform* parent = Rect(transform().parent());
    if (_targetArea && parent) _targetArea->setSizeDelta(parent->size());
}

// Following comes first so that the corners are measured at the new position. Refresh is still
// needed when the target rests, because the tween changes the hole's size.
void GuideMask::lateUpdate() {
    FollowTarget();
    Refresh();
}

// With no active target both corners keep their default value, so the hole has no extent.
// Otherwise bounds at (-50, -40) of size 100 by 80 give the corners (-50, -40) and (50, 40).
void GuideMask::Refresh() {
    engine::Vec2 min;
    engine::Vec2 max;
    const engine::RectTransform* target = _target.get();
    if (target && target->sceneObject().activeInHierarchy()) {
        const engine::Rect bounds = engine::RectTransformUtility::boundsRelativeTo(transform(), *target);
        min = {bounds.x, bounds.y};
        max = {bounds.x + bounds.width, bounds.y + bounds.height};
    }
    auto same = [](engine::Vec2 a, engine::Vec2 b) {
        const engine::Vec2 d = a - b;
        return d.x * d.x + d.y * d.y < kVertexEpsilon;
    };
    // The stored corners change only together with a rebuild, so moves too small to count one by
    // one add up until they pass the limit.
    if (same(min, _targetMin) && same(max, _targetMax)) return;
    _targetMin = min;
    _targetMax = max;
    setVerticesDirty();
}

// True means that the mask takes the touch. Before a hole has been opened, or while it is
// inactive, that holds for every point.
bool GuideMask::raycastValid(engine::Vec2 localPoint) const {
    const engine::RectTransform* area = _targetArea.get();
    const engine::RectTransform* target = _target.get();
    if (!area || !target || !target->sceneObject().activeInHierarchy()) return true;
    // Measured now instead of read from _targetMin and _targetMax, so the answer does not depend
    // on the last Refresh.
    const engine::Rect hole = engine::RectTransformUtility::boundsRelativeTo(transform(), *area);
    return !hole.contains(localPoint);
}

void GuideMask::populateMesh(engine::UiMesh& mesh) const {
    const engine::RectTransform* own = rectTransform();
    if (!own) return;
    const engine::Rect r = own->rect();
    const float left = r.x;
    const float bottom = r.y;
    const float right = r.x + r.width;
    const float top = r.y + r.height;
    // The order fixes the indices used by the triangles: 0, 3, 5 and 7 are the outer corners, 1,
    // 2, 4 and 6 the hole's, both counted anticlockwise from bottom left. Each side of the frame
    // takes two triangles.
    const engine::Vec2 positions[] = {{left, bottom},
                                      {_targetMin.x, _targetMin.y},
                                      {_targetMax.x, _targetMin.y},
                                      {right, bottom},
                                      {_targetMax.x, _targetMax.y},
                                      {right, top},
                                      {_targetMin.x, _targetMax.y},
                                      {left, top}};
    for (const engine::Vec2& position : positions)
        mesh.vertices.push_back({position, engine::Color::white(), {}});
    // Below, right of, above and left of the hole; the hole has no triangles.
    mesh.addTriangle(0, 1, 2);
    mesh.addTriangle(2, 3, 0);
    mesh.addTriangle(3, 2, 4);
    mesh.addTriangle(4, 5, 3);
    mesh.addTriangle(6, 7, 5);
    mesh.addTriangle(5, 4, 6);
    mesh.addTriangle(7, 6, 1);
    mesh.addTriangle(1, 0, 7);
}

}  // namespace game
