#pragma once
// Length-prefix framing: a 4-byte signed little-endian body length, then the body.
// A length below 0 or above the packer's bound is refused before anything is
// allocated for it.

#include "account/tcp/BasePacker.h"

#include <array>

namespace game {

class LengthPacker : public BasePacker {
public:
    static constexpr int HeadLength = 4;
    static constexpr int DefaultMaxSize = 1 << 20;

    explicit LengthPacker(int maxSize = DefaultMaxSize) : _maxSize(maxSize) {}

    bool ReadBuffer(const std::uint8_t* buffer, int& offset, int endOffset) override;
    bool IsReadCompleted() const override;
    const Bytes* GetBuffer() override;
    void Reset(std::optional<Bytes> data) override;

    std::array<std::uint8_t, HeadLength> GetHeadData() const;
    const std::optional<Bytes>& GetData() const { return _data; }

    int Size = 0;

private:
    int _maxSize;
    std::array<std::uint8_t, HeadLength> HeadData{};
    int _readHeadLength = 0;
    int _readDataLength = 0;
    std::optional<Bytes> _buffer;
};

}  // namespace game
