#pragma once
// Float records of the battle's components beyond the engine's Vec2/Vec3/Color:
// rotations, the sprite matrix and the sprite UV rectangle; and the one rule
// for normalising a vector that may be zero.

#include <array>
#include <cmath>

#include "engine/base/Math.h"
#include "engine/ecs/ComponentInfo.h"

namespace game {

// Rotation as a unit quaternion (x, y, z, w).
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr bool operator==(const Quaternion&) const = default;
    static constexpr Quaternion identity() { return {}; }
    // A turn about the z axis by `degrees`, counter-clockwise.
    static Quaternion aboutZ(float degrees) {
        const float half = degrees * 0.5f * kDegToRad;
        return {0, 0, std::sin(half), std::cos(half)};
    }
    friend Quaternion operator*(const Quaternion& a, const Quaternion& b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    engine::Vec3 rotate(engine::Vec3 v) const {
        const engine::Vec3 u{x, y, z};
        const engine::Vec3 t = cross(u, v) * 2.0f;
        return v + t * w + cross(u, t);
    }

    static constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

private:
    static constexpr engine::Vec3 cross(engine::Vec3 a, engine::Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
};

// Four floats: a sprite's UV (size x, size y, offset x, offset y).
using Float4 = std::array<float, 4>;
// Column-major 4 x 4 drawing transform.
using Float4x4 = std::array<float, 16>;

// Below this length a direction counts as none.
inline constexpr float kZeroLength = 1e-5f;

// The unit vector of v, or (0, 0, 0) when v is (about) zero: no NaN ever
// reaches a position.
inline engine::Vec3 SafeNormalize(engine::Vec3 v) {
    const float length = v.length();
    return length > kZeroLength ? v / length : engine::Vec3{};
}
inline engine::Vec2 SafeNormalize(engine::Vec2 v) {
    const float length = v.length();
    return length > kZeroLength ? v / length : engine::Vec2{};
}
// A quaternion of unit length (identity for a zero one).
inline Quaternion Normalized(const Quaternion& q) {
    const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (length <= kZeroLength) return Quaternion::identity();
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}
// The rotation turned by `radians` about its own z axis, counter-clockwise.
inline Quaternion TurnedAboutZ(const Quaternion& rotation, float radians) {
    const Quaternion turn{0, 0, std::sin(radians * 0.5f), std::cos(radians * 0.5f)};
    return Normalized(rotation) * turn;
}

// Battle distances are planar: x and y only.
inline float PlanarDistance(engine::Vec3 a, engine::Vec3 b) {
    return engine::Vec2::distance(a.xy(), b.xy());
}

}  // namespace game

namespace engine {
template <>
struct FloatFieldCount<game::Quaternion> : std::integral_constant<std::size_t, 4> {};
}  // namespace engine
