#pragma once
// 64-bit FNV-1a over bytes: small, stable across runs and builds, and good
// enough to tell two world states apart.

#include <cstddef>
#include <cstdint>

namespace engine {

class Hasher {
public:
    void addBytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            value_ ^= bytes[i];
            value_ *= kPrime;
        }
    }
    template <class T>
    void add(const T& value) {
        addBytes(&value, sizeof(T));
    }
    std::uint64_t value() const { return value_; }

private:
    static constexpr std::uint64_t kOffset = 0xcbf29ce484222325ull;
    static constexpr std::uint64_t kPrime = 0x100000001b3ull;

    std::uint64_t value_ = kOffset;
};

}  // namespace engine
