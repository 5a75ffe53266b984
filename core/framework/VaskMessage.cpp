/*
 * Recycles messages through one shared pool. Allocate pops an idle message and resets its flags;
 * Release clears it, marks it sent and handled, and pushes it back. The pool keeps ownership
 * throughout, so callers only borrow a message.
 */
#include "core/framework/VaskMessage.h"

#include <memory>
#include <vector>

namespace game {

class VaskMessagePool {
public:
    VaskMessage& take() {
        // The first take makes 40 and leaves 39 idle; a 41st message held at the same time adds 10
        // and leaves 9.
        if (free_.empty()) grow(all_.empty() ? VaskMessage::kInitialPool : VaskMessage::kPoolGrowth);
        VaskMessage* message = free_.back();
        free_.pop_back();
        message->inPool_ = false;
        return *message;
    }
    void give(VaskMessage& message) {
        // Pushing a message twice would let two later takes hand out the same object.
        if (message.inPool_) return;
        message.inPool_ = true;
        free_.push_back(&message);
    }
    int freeCount() const { return static_cast<int>(free_.size()); }

private:
    void grow(int count) {
        for (int i = 0; i < count; ++i) {
            all_.push_back(std::make_unique<VaskMessage>());
            all_.back()->inPool_ = true;
            free_.push_back(all_.back().get());
        }
    }
    // Owns the messages through pointers, so the addresses in free_ stay valid when this vector
    // reallocates.
    std::vector<std::unique_ptr<VaskMessage>> all_;
    std::vector<VaskMessage*> free_;
};

namespace {

VaskMessagePool& pool() {
    static VaskMessagePool p;
    return p;
}

}  // namespace

VaskMessage& VaskMessage::Allocate() {
    VaskMessage& message = pool().take();
    message.IsSent = false;
    message.IsHandled = false;
    return message;
}

void VaskMessage::Clear() {
    Message::Clear();
    tarTrans.reset();
}

void VaskMessage::Release(VaskMessage* rInstance) {
    if (!rInstance || rInstance->inPool_) return;
    rInstance->Clear();
    rInstance->IsSent = true;
    rInstance->IsHandled = true;
    pool().give(*rInstance);
}

void VaskMessage::Release(Message* rInstance) {
    if (!rInstance) return;
    if (auto* own = dynamic_cast<VaskMessage*>(rInstance)) {
        Release(own);
        return;
    }
    rInstance->Clear();
    rInstance->IsSent = true;
    rInstance->IsHandled = true;
}

int VaskMessage::pooledCount() {
    return pool().freeCount();
}

}  // namespace game
