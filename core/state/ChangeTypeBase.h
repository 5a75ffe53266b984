#pragma once
// A counting curve: how far a shown number has moved from startNum towards
// targetNum after some seconds, in whole steps truncated toward zero.

#include <memory>

#include "core/state/ChangeType.h"

namespace game {

class ChangeTypeBase {
public:
    ChangeTypeBase(int startNum, int targetNum, float duration)
        : startNum(startNum), targetNum(targetNum), duration(duration) {}
    virtual ~ChangeTypeBase() = default;

    // The offset from startNum after `time` seconds.
    virtual int ChangeText(float time) const = 0;

    // The curve of a kind, or nullptr for a value outside the enumeration.
    static std::unique_ptr<ChangeTypeBase> Make(ChangeType kind, int startNum, int targetNum, float duration);

    int startNum;
    int targetNum;
    float duration;

protected:
    int Distance() const { return targetNum - startNum; }
    // time / duration; a curve of no length is at its end at once.
    float Progress(float time) const { return duration > 0 ? time / duration : 1.0f; }
};

class LinearType : public ChangeTypeBase {
public:
    using ChangeTypeBase::ChangeTypeBase;
    int ChangeText(float time) const override;
};

class EaseinType : public ChangeTypeBase {
public:
    using ChangeTypeBase::ChangeTypeBase;
    int ChangeText(float time) const override;
};

class EaseoutType : public ChangeTypeBase {
public:
    using ChangeTypeBase::ChangeTypeBase;
    int ChangeText(float time) const override;
};

}  // namespace game
