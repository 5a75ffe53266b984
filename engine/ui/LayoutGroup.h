#pragma once
// Layout groups place their active children (those without an ignoring
// LayoutElement): in a row, in a column, or in a grid of cells. Children are
// anchored to the group's top-left corner and keep their pivots. The layout
// pass runs every frame over every enabled group, parents first, so a group's
// own size (set by its parent group) is known before it places its children; layoutNow()
// applies a group at once, as the screens do right after filling a list.

#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"

namespace engine {

class RectTransform;

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Sizes a child asks of its group; negative means "not set".
class LayoutElement : public Behaviour {
public:
    LayoutElement() = default;
    Component* cloneInto(SceneObject& copy) const override { return cloneAs(*this, copy); }
    bool ignoreLayout = false;
    float preferredWidth = -1;
    float preferredHeight = -1;
    float flexibleWidth = -1;
    float flexibleHeight = -1;
};

class LayoutGroup : public Behaviour {
public:
    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Places the children now.
    virtual void layoutNow() = 0;

    RectTransform* rectTransform() const;

    // Every enabled group in the scenes, parents before their children.
    static void layoutAll();

    struct Child {
        RectTransform* rect;
        const LayoutElement* element;  // nullptr when it has none
    };

protected:
    LayoutGroup() = default;
    void onEnable() override;
    void onDisable() override;
    // Active children that take part in the layout, in child order. Valid
    // until the next call on this group.
    std::vector<Child>& layoutChildren() const;
    // Puts a child's top-left corner at (x, y) below and right of the
    // group's top-left corner, with the given size.
    void place(RectTransform& child, float x, float y, Vec2 size) const;
    float alignmentX() const;
    float alignmentY() const;

private:
    mutable std::vector<Child> children_;
};

// A row (horizontal) or a column (vertical).
class LinearLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    // Set the children's sizes (else they keep their own).
    bool childControlWidth = false;
    bool childControlHeight = false;
    // Share spare room out to the children.
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;
    bool reverseArrangement = false;

    void layoutNow() override;

protected:
    explicit LinearLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    bool vertical_;
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
    Component* cloneInto(SceneObject& copy) const override { return cloneAs(*this, copy); }
};

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(true) {}
    Component* cloneInto(SceneObject& copy) const override { return cloneAs(*this, copy); }
};

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    Component* cloneInto(SceneObject& copy) const override { return cloneAs(*this, copy); }

    void layoutNow() override;
    // Columns and rows the group uses for this many children.
    std::pair<int, int> gridSize(int childCount) const;
};

// Applies every layout group below (and on) a transform, parents first.
class LayoutRebuilder {
public:
    static void forceRebuildLayoutImmediate(RectTransform& root);
};

}  // namespace engine
