#pragma once
// What the world knows about a component type: its name, how it is stored and
// its named fields. Fields drive three things: template files (values by
// name), the world hash (field bytes, never padding) and the patching of
// entity references (every Entity field is patched on instantiate and at
// command-buffer playback). Register every field of a value component.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/base/Math.h"
#include "engine/ecs/ComponentMask.h"
#include "engine/ecs/Entity.h"

namespace engine {

enum class ComponentStorage : std::uint8_t {
    Value,    // plain record in a dense array indexed by entity index
    Tag,      // empty record: a mask bit only
    Managed,  // class object in a side map (scene references); main thread only
};

enum class FieldKind : std::uint8_t { Bool, Int, Float, Double, Entity, Floats };

// Number of floats of a field type made only of floats. Specialise it for the
// game's own float records (quaternions, matrices) to use them as fields.
template <class T>
struct FloatFieldCount : std::integral_constant<std::size_t, 0> {};
template <>
struct FloatFieldCount<Vec2> : std::integral_constant<std::size_t, 2> {};
template <>
struct FloatFieldCount<Vec3> : std::integral_constant<std::size_t, 3> {};
template <>
struct FloatFieldCount<Color> : std::integral_constant<std::size_t, 4> {};
template <std::size_t N>
struct FloatFieldCount<std::array<float, N>> : std::integral_constant<std::size_t, N> {};

struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Int;
    std::uint32_t offset = 0;
    std::uint32_t size = 0;
    std::uint32_t count = 1;  // floats of a Floats field
};

struct ComponentInfo {
    std::string name;
    ComponentId id = 0;
    ComponentStorage storage = ComponentStorage::Value;
    std::size_t size = 0;
    std::vector<std::byte> defaultValue;  // bytes of T{} for value components
    std::vector<FieldInfo> fields;
    std::vector<std::uint32_t> entityFieldOffsets;

    const FieldInfo* findField(std::string_view fieldName) const {
        for (const FieldInfo& field : fields) {
            if (field.name == fieldName) return &field;
        }
        return nullptr;
    }
};

namespace detail {

template <class>
inline constexpr bool kUnsupportedField = false;

template <class M, bool = std::is_enum_v<M>>
struct IsIntEnum : std::false_type {};
template <class M>
struct IsIntEnum<M, true> : std::is_same<std::underlying_type_t<M>, std::int32_t> {};

template <class M>
constexpr FieldKind fieldKindOf() {
    if constexpr (std::is_same_v<M, bool>) {
        return FieldKind::Bool;
    } else if constexpr (std::is_same_v<M, std::int32_t> || IsIntEnum<M>::value) {
        return FieldKind::Int;
    } else if constexpr (std::is_same_v<M, float>) {
        return FieldKind::Float;
    } else if constexpr (std::is_same_v<M, double>) {
        return FieldKind::Double;
    } else if constexpr (std::is_same_v<M, Entity>) {
        return FieldKind::Entity;
    } else if constexpr (FloatFieldCount<M>::value > 0) {
        static_assert(sizeof(M) == FloatFieldCount<M>::value * sizeof(float),
                      "a float record holds only its floats");
        return FieldKind::Floats;
    } else {
        static_assert(kUnsupportedField<M>, "fields are bool, int, float, double, Entity or float records");
        return FieldKind::Int;
    }
}

template <class T, class M>
std::uint32_t memberOffset(M T::*member) {
    static const T probe{};
    const auto* base = reinterpret_cast<const std::byte*>(&probe);
    const auto* field = reinterpret_cast<const std::byte*>(&(probe.*member));
    return static_cast<std::uint32_t>(field - base);
}

}  // namespace detail

// Returned by World::registerComponent; names the fields of the type.
template <class T>
class ComponentBuilder {
public:
    explicit ComponentBuilder(ComponentInfo& info) : info_(&info) {}

    template <class M>
    ComponentBuilder& field(std::string name, M T::*member) {
        FieldInfo field;
        field.name = std::move(name);
        field.kind = detail::fieldKindOf<M>();
        field.offset = detail::memberOffset(member);
        field.size = sizeof(M);
        field.count =
            field.kind == FieldKind::Floats ? static_cast<std::uint32_t>(FloatFieldCount<M>::value) : 1;
        if (field.kind == FieldKind::Entity) info_->entityFieldOffsets.push_back(field.offset);
        info_->fields.push_back(std::move(field));
        return *this;
    }

    ComponentId id() const { return info_->id; }

private:
    ComponentInfo* info_;
};

}  // namespace engine
