#pragma once
// A set of enumeration flags stored in a table column as one integer of the
// base type's width. Bit (flag AND 63) stands for each flag; a bit beyond the
// base type's width falls off, as a narrowing store would.

#include <cstdint>
#include <initializer_list>
#include <type_traits>

#include "core/data/TableBytes.h"

namespace game {

template <class TEnum, class TBase>
struct BaseFlags {
    static_assert(std::is_integral_v<TBase>, "flags are stored in an integer type");
    using flags_type = TBase;

    TBase flags{};

    void Read(TableBytes bytes, std::size_t& offset) { flags = readLittleEndian<TBase>(bytes, offset); }

    void Set(std::initializer_list<TEnum> list) {
        Clear();
        Add(list);
    }
    void Add(std::initializer_list<TEnum> list) {
        for (TEnum f : list) flags = static_cast<TBase>(unsignedFlags() | bitOf(f));
    }
    void Remove(std::initializer_list<TEnum> list) {
        for (TEnum f : list) flags = static_cast<TBase>(unsignedFlags() & ~bitOf(f));
    }
    void Clear() { flags = 0; }
    bool Has(TEnum f) const { return (unsignedFlags() & bitOf(f)) != 0; }
    bool HasAny(std::initializer_list<TEnum> list) const {
        for (TEnum f : list) {
            if (Has(f)) return true;
        }
        return false;
    }
    bool HasAll(std::initializer_list<TEnum> list) const {
        for (TEnum f : list) {
            if (!Has(f)) return false;
        }
        return true;
    }

private:
    using Unsigned = std::make_unsigned_t<TBase>;
    std::uint64_t unsignedFlags() const { return static_cast<Unsigned>(flags); }
    static std::uint64_t bitOf(TEnum f) {
        constexpr std::uint64_t kBitMask = 63;
        const auto bit = static_cast<std::uint64_t>(static_cast<std::int64_t>(f)) & kBitMask;
        return static_cast<Unsigned>(std::uint64_t{1} << bit);
    }
};

template <class T>
concept FlagsColumn = requires(T f, TableBytes b, std::size_t& o) {
    typename T::flags_type;
    f.Read(b, o);
};

}  // namespace game
