/*
 * Sizes and positions the children of row, column and grid groups. Enabled groups register
 * themselves, and layoutAll() runs them by depth so that a parent has sized its children before
 * they lay out their own; layoutTree() gets the same order by walking down one subtree. Each
 * layoutNow() gathers its children afresh, adds up the room they need, shares out or aligns what
 * is left and writes the result through place(). Rows and columns use one routine, written in
 * terms of a main and a cross axis.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

using Child = LayoutGroup::Child;

const LayoutElement* elementOf(const RectTransform& rt) {
    const LayoutElement* e = rt.sceneObject().getComponent<LayoutElement>();
    return e && e->enabled() ? e : nullptr;
}

// A preference of 0 counts as set; only a negative one falls back to the child's current size.
float preferred(const Child& c, bool vertical) {
    if (c.element) {
        const float p = vertical ? c.element->preferredHeight : c.element->preferredWidth;
        if (p >= 0) return p;
    }
    return vertical ? c.rect->size().y : c.rect->size().x;
}

// Unset weights are negative and clamp to 0, so they cannot reduce the total. Forced expansion
// raises a weight to at least 1 but keeps larger ones: a child with weight 3 still gets three
// times the share of a plain one.
float flexible(const Child& c, bool vertical, bool forceExpand) {
    float f = 0;
    if (c.element) f = std::max(0.0f, vertical ? c.element->flexibleHeight : c.element->flexibleWidth);
    return forceExpand ? std::max(f, 1.0f) : f;
}

// Groups add and remove themselves in onEnable() and onDisable(). byDepth is kept between passes
// so its storage is reused.
struct GroupRegistry {
    std::vector<LayoutGroup*> groups;
    std::vector<std::pair<int, LayoutGroup*>> byDepth;  // scratch of the pass
};

// Layout runs on the main thread only.
GroupRegistry& registry() {
    static GroupRegistry r;
    return r;
}

int depthOf(const Transform& t) {
    int depth = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++depth;
    return depth;
}

// An inactive object cuts off its whole subtree. Its own groups run before the recursion, because
// they set the sizes that the children's groups read.
void layoutTree(Transform& t) {
    if (!t.sceneObject().activeSelf()) return;
    const SceneObject& o = t.sceneObject();
    for (int i = 0; i < o.componentCount(); ++i) {
        auto* g = dynamic_cast<LayoutGroup*>(&o.component(i));
        if (g && g->isAlive() && g->enabled()) g->layoutNow();
    }
    for (int i = 0; i < t.childCount(); ++i) layoutTree(*t.child(i));
}

}  // namespace

RectTransform* LayoutGroup::rectTransform() const {
    return dynamic_cast<RectTransform*>(&transform());
}

// Refills one buffer per group, so a second call overwrites the first result. Children already
// marked for destruction take up no slot, although they are still in the hierarchy.
std::vector<Child>& LayoutGroup::layoutChildren() const {
    children_.clear();
    for (int i = 0; i < transform().childCount(); ++i) {
        auto* rt = dynamic_cast<RectTransform*>(transform().child(i));
        if (!rt || !rt->sceneObject().activeSelf() || rt->sceneObject().destroyRequested()) continue;
        const LayoutElement* e = elementOf(*rt);
        if (e && e->ignoreLayout) continue;
        children_.push_back({rt, e});
    }
    return children_;
}

void LayoutGroup::onEnable() {
    registry().groups.push_back(this);
}

void LayoutGroup::onDisable() {
    std::erase(registry().groups, this);
}

void LayoutGroup::layoutAll() {
    GroupRegistry& r = registry();
    r.byDepth.clear();
    for (LayoutGroup* g : r.groups) r.byDepth.emplace_back(depthOf(g->transform()), g);
    // The stable sort keeps groups of equal depth in the order they were enabled.
    std::stable_sort(r.byDepth.begin(), r.byDepth.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [depth, g] : r.byDepth) g->layoutNow();
}

float LayoutGroup::alignmentX() const {
    // Reads childAlignment as a grid of three columns, row by row from the upper left. Value 5
    // gives 5 % 3 = 2, so 1.0 across, and 5 / 3 = 1, so 0.5 down.
    return static_cast<float>(static_cast<int>(childAlignment) % 3) * 0.5f;
}
float LayoutGroup::alignmentY() const {
    return static_cast<float>(static_cast<int>(childAlignment) / 3) * 0.5f;
}

void LayoutGroup::place(RectTransform& child, float x, float y, Vec2 size) const {
    child.setAnchors({0, 1}, {0, 1});
    child.setSizeDelta(size);
    const Vec2 pivot = child.pivot();
    // The anchored position locates the pivot, and y is negated because it runs up while the
    // layout counts down. At x 10, y 20, a 100 by 40 child with a centred pivot gets (60, -40).
    child.setAnchoredPosition({x + size.x * pivot.x, -(y + size.y * (1 - pivot.y))});
}

void LinearLayoutGroup::layoutNow() {
    RectTransform* self = rectTransform();
    if (!self) return;
    std::vector<Child>& children = layoutChildren();
    // This reverses only the scratch buffer, which is refilled on each call, so the hierarchy
    // order is untouched.
    if (reverseArrangement) std::reverse(children.begin(), children.end());
    const bool v = vertical_;
    const Vec2 size = self->size();
    const float mainPadStart = v ? padding.top : padding.left;
    const float mainAvailable =
        (v ? size.y : size.x) - (v ? padding.top + padding.bottom : padding.left + padding.right);
    const float crossAvailable =
        (v ? size.x : size.y) - (v ? padding.left + padding.right : padding.top + padding.bottom);
    const bool controlMain = v ? childControlHeight : childControlWidth;
    const bool controlCross = v ? childControlWidth : childControlHeight;
    const bool expandMain = v ? childForceExpandHeight : childForceExpandWidth;
    const bool expandCross = v ? childForceExpandWidth : childForceExpandHeight;

    float required = 0;
    float totalFlexible = 0;
    for (const Child& c : children) {
        required += preferred(c, v);
        totalFlexible += flexible(c, v, expandMain);
    }
    // There is one gap fewer than children; the check keeps size() - 1 from wrapping around when
    // there are none.
    if (!children.empty()) required += spacing * static_cast<float>(children.size() - 1);
    const float spare = std::max(0.0f, mainAvailable - required);
    // Spare room goes to flexible children; without any, the block aligns.
    const float alignMain = v ? alignmentY() : alignmentX();
    // With 300 available, 200 required and centre alignment, the block starts 50 past the padding.
    // If the children need more than there is, the difference is negative and a centred block
    // overflows equally at both ends.
    float cursor = mainPadStart + (totalFlexible > 0 ? 0 : (mainAvailable - required) * alignMain);

    for (const Child& child : children) {
        RectTransform* c = child.rect;
        const float pref = preferred(child, v);
        // Spare room is split by weight: 100 spare over weights 1 and 3 adds 25 and 75 to the
        // preferred sizes.
        const float slot =
            pref + (totalFlexible > 0 ? spare * flexible(child, v, expandMain) / totalFlexible : 0);
        const float own = v ? c->size().y : c->size().x;
        const float mainSize = controlMain ? slot : own;
        // A child that keeps its own size is aligned inside its slot instead of being stretched to
        // it.
        const float inSlot = controlMain ? 0 : (slot - mainSize) * alignMain;

        const float crossPref = preferred(child, !v);
        const float crossOwn = v ? c->size().x : c->size().y;
        // Across the axis there is nothing to share: a controlled child fills the room when
        // expansion is forced and takes its preferred size otherwise.
        const float crossSize = controlCross ? (expandCross ? crossAvailable : crossPref) : crossOwn;
        const float alignCross = v ? alignmentX() : alignmentY();
        const float crossPos = (v ? padding.left : padding.top) + (crossAvailable - crossSize) * alignCross;

        const float mainPos = cursor + inSlot;
        if (v) {
            place(*c, crossPos, mainPos, {crossSize, mainSize});
        } else {
            place(*c, mainPos, crossPos, {mainSize, crossSize});
        }
        // Advances by the slot, not the child's size, so the shared-out room stays reserved for
        // its child.
        cursor += slot + spacing;
    }
}

std::pair<int, int> GridLayoutGroup::gridSize(int count) const {
    if (count <= 0) return {0, 0};
    int columns = 1;
    int rows = 1;
    // A constraint count below 1 is read as 1, which also keeps the divisions below valid.
    const int fixed = std::max(1, constraintCount);
    if (constraint == Constraint::FixedColumnCount) {
        columns = std::min(fixed, count);
        // Rounds up: seven children in 3 fixed columns need (7 + 3 - 1) / 3 = 3 rows.
        rows = (count + fixed - 1) / fixed;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = std::min(fixed, count);
        columns = (count + fixed - 1) / fixed;
    } else {
        const RectTransform* self = rectTransform();
        const float width = self ? self->size().x - padding.left - padding.right : cellSize.x;
        const float step = cellSize.x + spacing.x;
        // One extra spacing makes every cell cost a full step: width 320 with cells of 100 and
        // spacing 10 gives 330 / 110 = 3 columns. The small addend keeps rounding error from
        // losing a column on an exact fit.
        const int fit = step > 0 ? static_cast<int>(std::floor((width + spacing.x + 0.001f) / step)) : 1;
        columns = std::clamp(fit, 1, count);
        rows = (count + columns - 1) / columns;
    }
    return {columns, rows};
}

void GridLayoutGroup::layoutNow() {
    RectTransform* self = rectTransform();
    if (!self) return;
    const std::vector<Child>& children = layoutChildren();
    const int count = static_cast<int>(children.size());
    const auto [columns, rows] = gridSize(count);
    if (count == 0) return;
    const Vec2 size = self->size();
    const float requiredW =
        static_cast<float>(columns) * cellSize.x + static_cast<float>(columns - 1) * spacing.x;
    const float requiredH = static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y;
    const float startX = padding.left + (size.x - padding.left - padding.right - requiredW) * alignmentX();
    const float startY = padding.top + (size.y - padding.top - padding.bottom - requiredH) * alignmentY();
    const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (int i = 0; i < count; ++i) {
        // A horizontal start axis fills row by row, a vertical one column by column. With 3 rows,
        // child 4 on the vertical axis lands in column 1, row 1.
        int column = startAxis == Axis::Horizontal ? i % columns : i / rows;
        int row = startAxis == Axis::Horizontal ? i / columns : i % rows;
        // Starting from the right or bottom mirrors the cell index only; the block itself stays
        // where the alignment put it.
        if (fromRight) column = columns - 1 - column;
        if (fromBottom) row = rows - 1 - row;
        place(*children[static_cast<std::size_t>(i)].rect,
              startX + static_cast<float>(column) * (cellSize.x + spacing.x),
              startY + static_cast<float>(row) * (cellSize.y + spacing.y), cellSize);
    }
}

// Groups above root are not run, so root's own size is taken as it stands.
void LayoutRebuilder::forceRebuildLayoutImmediate(RectTransform& root) {
    layoutTree(root);
}

}  // namespace engine
