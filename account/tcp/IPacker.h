#pragma once
// Cuts a received byte stream into messages and turns a message into bytes to send.

#include "account/tcp/Bytes.h"

#include <optional>

namespace game {

class IPacker {
public:
    virtual ~IPacker() = default;

    virtual const std::optional<Bytes>& Data() const = 0;
    // Reads from buffer[offset, endOffset) and advances offset past what it took.
    // False when the stream cannot be read any further (the session must close).
    virtual bool ReadBuffer(const std::uint8_t* buffer, int& offset, int endOffset) = 0;
    virtual bool IsReadCompleted() const = 0;
    // Copies the next unsent bytes into buffer[offset, endOffset); count = bytes copied.
    virtual void WriteBuffer(std::uint8_t* buffer, int offset, int endOffset, int& count) = 0;
    // Marks writeLength bytes as sent and lowers it by what this message took.
    virtual void ConfirmWriteLength(int& writeLength) = 0;
    virtual bool IsWriteCompleted() = 0;
    // The bytes that go out for the current message; null without a message.
    virtual const Bytes* GetBuffer() = 0;
    virtual void Reset(std::optional<Bytes> data) = 0;
};

}  // namespace game
