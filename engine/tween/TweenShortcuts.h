/*
 * Wraps an object's getter and setter in closures and hands them to to() or punch(), so each
 * function here only names the property and its value type. A call writes nothing to the object;
 * the start value is read when the tween starts, so changes made before then, or during its delay,
 * count. The closures go through the object's address and rely on the tween's target to stop them
 * once the object is destroyed. Tweens that write the same property at once override each other,
 * the later to update winning.
 */
#pragma once
// Tweens of the usual properties of scene objects and widgets. Each works on
// any object type that has the property's getter and setter, and makes the
// object the tween's target (kill-by-target finds it; it dies with the object).
//
//   position()/setPosition(Vec3)                move
//   localPosition()/setLocalPosition(Vec3)      moveLocal, moveLocalX, moveLocalY
//   localScale()/setLocalScale(Vec3)            scale, punchScale
//   localEulerAngles()/setLocalEulerAngles(Vec3) rotate (degrees, not wrapped:
//                                               to 720 turns twice)
//   anchoredPosition()/setAnchoredPosition(Vec2) moveAnchored
//   sizeDelta()/setSizeDelta(Vec2)              size
//   color()/setColor(Color)                     fade (alpha only), color
//   alpha()/setAlpha(float)                     fade (a canvas group)
//   fillAmount()/setFillAmount(float)           fill

#include <concepts>

#include "engine/tween/Tweens.h"

namespace engine::tween {

// Object is required because the tween's target is held as a Ref<Object>. The getter may return a
// reference or another type that converts; the setter only has to compile, and its result is
// ignored. The concepts below follow the same pattern.
template <class T>
concept WorldPositioned = std::derived_from<T, Object> && requires(T& t, Vec3 v) {
    { t.position() } -> std::convertible_to<Vec3>;
    t.setPosition(v);
};
template <class T>
concept LocalPositioned = std::derived_from<T, Object> && requires(T& t, Vec3 v) {
    { t.localPosition() } -> std::convertible_to<Vec3>;
    t.setLocalPosition(v);
};
template <class T>
concept Scalable = std::derived_from<T, Object> && requires(T& t, Vec3 v) {
    { t.localScale() } -> std::convertible_to<Vec3>;
    t.setLocalScale(v);
};
template <class T>
concept Rotatable = std::derived_from<T, Object> && requires(T& t, Vec3 v) {
    { t.localEulerAngles() } -> std::convertible_to<Vec3>;
    t.setLocalEulerAngles(v);
};
template <class T>
concept Anchored = std::derived_from<T, Object> && requires(T& t, Vec2 v) {
    { t.anchoredPosition() } -> std::convertible_to<Vec2>;
    t.setAnchoredPosition(v);
};
template <class T>
concept Sized = std::derived_from<T, Object> && requires(T& t, Vec2 v) {
    { t.sizeDelta() } -> std::convertible_to<Vec2>;
    t.setSizeDelta(v);
};
template <class T>
concept Colored = std::derived_from<T, Object> && requires(T& t, Color c) {
    { t.color() } -> std::convertible_to<Color>;
    t.setColor(c);
};
template <class T>
concept Translucent = std::derived_from<T, Object> && requires(T& t, float a) {
    { t.alpha() } -> std::convertible_to<float>;
    t.setAlpha(a);
};
template <class T>
concept Fillable = std::derived_from<T, Object> && requires(T& t, float f) {
    { t.fillAmount() } -> std::convertible_to<float>;
    t.setFillAmount(f);
};

namespace detail {

// A tween of one property of `target`; get(T&) reads it, set(T&, V) writes it.
template <class V, class T, class Get, class Set>
Tween property(T& target, Get get, Set set, V end, float duration) {
    // The closures are kept by the tween and run in later frames, so they hold the object's
    // address. An address cannot tell that its object is gone: setTarget() must stay on the chain,
    // since the node tests its target before it reads or writes.
    T* t = &target;
    // V(...) fixes the type that to() deduces from the getter; a getter returning something merely
    // convertible to V would otherwise fail the constraint or pick another value type.
    return to([t, get] { return V(get(*t)); }, [t, set](V v) { set(*t, v); }, end, duration).setTarget(target);
}

}  // namespace detail

template <WorldPositioned T>
Tween move(T& target, Vec3 end, float duration) {
    return detail::property<Vec3>(
        target, [](T& t) { return t.position(); }, [](T& t, Vec3 v) { t.setPosition(v); }, end, duration);
}

template <LocalPositioned T>
Tween moveLocal(T& target, Vec3 end, float duration) {
    // Writes x, y and z at each step, so it does not combine with moveLocalX or moveLocalY on the
    // same object.
    return detail::property<Vec3>(
        target, [](T& t) { return t.localPosition(); }, [](T& t, Vec3 v) { t.setLocalPosition(v); }, end,
        duration);
}

// Only x moves; y and z stay free for others to change meanwhile.
template <LocalPositioned T>
Tween moveLocalX(T& target, float end, float duration) {
    return detail::property<float>(
        target, [](T& t) { return Vec3(t.localPosition()).x; },
        [](T& t, float x) {
            // The position is read afresh at each write, not remembered from the start. At (3, 7,
            // 0) a step to x = 4 writes (4, 7, 0), and a moveLocalY running alongside keeps its y.
            Vec3 p = t.localPosition();
            p.x = x;
            t.setLocalPosition(p);
        },
        end, duration);
}

template <LocalPositioned T>
Tween moveLocalY(T& target, float end, float duration) {
    return detail::property<float>(
        target, [](T& t) { return Vec3(t.localPosition()).y; },
        [](T& t, float y) {
            Vec3 p = t.localPosition();
            p.y = y;
            t.setLocalPosition(p);
        },
        end, duration);
}

template <Anchored T>
Tween moveAnchored(T& target, Vec2 end, float duration) {
    return detail::property<Vec2>(
        target, [](T& t) { return t.anchoredPosition(); }, [](T& t, Vec2 v) { t.setAnchoredPosition(v); }, end,
        duration);
}

template <Scalable T>
Tween scale(T& target, Vec3 end, float duration) {
    return detail::property<Vec3>(
        target, [](T& t) { return t.localScale(); }, [](T& t, Vec3 v) { t.setLocalScale(v); }, end, duration);
}

template <Scalable T>
Tween scale(T& target, float end, float duration) {
    // Sets z too: 2 becomes (2, 2, 2). A start of (1, 3, 1) is not evened out first; each
    // component runs from its own value.
    return scale(target, Vec3{end, end, end}, duration);
}

// The amount is added to the scale read at the start; it is not a scale to reach. With the
// defaults, 0.2 on a scale of 1 first peaks at 1.2, then dips to 0.81 (the second of 20 half
// swings has 19/20 of the strength). Start it with the scale at rest: a punch begun during another
// takes the mid-swing scale as its base and ends there.
template <Scalable T>
Tween punchScale(T& target, Vec3 amount, float duration, int vibrato = 10, float elasticity = 1) {
    T* t = &target;
    return punch([t] { return Vec3(t->localScale()); }, [t](Vec3 v) { t->setLocalScale(v); }, amount, duration,
                 vibrato, elasticity)
        .setTarget(target);
}

template <Rotatable T>
Tween rotate(T& target, Vec3 endDegrees, float duration) {
    // Each angle is mixed as a plain number, with no search for the shorter way: from 350 to 10 it
    // turns back through 340 degrees, while an end of 370 turns 20 forward.
    return detail::property<Vec3>(
        target, [](T& t) { return t.localEulerAngles(); }, [](T& t, Vec3 v) { t.setLocalEulerAngles(v); },
        endDegrees, duration);
}

template <Sized T>
Tween size(T& target, Vec2 end, float duration) {
    return detail::property<Vec2>(
        target, [](T& t) { return t.sizeDelta(); }, [](T& t, Vec2 v) { t.setSizeDelta(v); }, end, duration);
}

template <Fillable T>
Tween fill(T& target, float end, float duration) {
    return detail::property<float>(
        target, [](T& t) { return static_cast<float>(t.fillAmount()); },
        [](T& t, float f) { t.setFillAmount(f); }, end, duration);
}

// Only alpha moves; the colour itself stays free.
template <Colored T>
Tween fade(T& target, float endAlpha, float duration) {
    // The setter takes the colour the object has at that moment and replaces its alpha, so a
    // colour set during the fade is kept.
    return detail::property<float>(
        target, [](T& t) { return Color(t.color()).a; },
        [](T& t, float a) { t.setColor(Color(t.color()).withAlpha(a)); }, endAlpha, duration);
}

// Without the exclusion, a type with both color() and alpha() would match two equally good
// overloads and the call would be ambiguous. Such a type fades through its colour.
template <Translucent T>
    requires(!Colored<T>)
Tween fade(T& target, float endAlpha, float duration) {
    return detail::property<float>(
        target, [](T& t) { return static_cast<float>(t.alpha()); }, [](T& t, float a) { t.setAlpha(a); },
        endAlpha, duration);
}

template <Colored T>
Tween color(T& target, Color end, float duration) {
    // Writes the whole colour, so the alpha of `end` counts as well, and a fade() on the same
    // object at the same time competes for it.
    return detail::property<Color>(
        target, [](T& t) { return t.color(); }, [](T& t, Color c) { t.setColor(c); }, end, duration);
}

}  // namespace engine::tween
