#pragma once
// No framing: a message is sent as it is, and each completed receive is one message.

#include "account/tcp/IPacker.h"

namespace game {

class BasePacker : public IPacker {
public:
    const std::optional<Bytes>& Data() const override { return _data; }
    bool ReadBuffer(const std::uint8_t* buffer, int& offset, int endOffset) override;
    bool IsReadCompleted() const override { return _data.has_value(); }
    void WriteBuffer(std::uint8_t* buffer, int offset, int endOffset, int& count) override;
    void ConfirmWriteLength(int& writeLength) override;
    bool IsWriteCompleted() override;
    const Bytes* GetBuffer() override;
    void Reset(std::optional<Bytes> data) override;

protected:
    std::optional<Bytes> _data;
    int _writeBufferLength = 0;
};

}  // namespace game
