#pragma once
// A callback slot that may be set on one thread and raised on another.

#include <functional>
#include <mutex>

namespace game {

template <class... Args>
class SafeCallback {
public:
    using Function = std::function<void(Args...)>;

    void set(Function function) {
        std::lock_guard lock(mutex_);
        function_ = std::move(function);
    }

    // Runs outside the lock, so the callback may replace itself.
    void operator()(Args... args) const {
        Function function;
        {
            std::lock_guard lock(mutex_);
            function = function_;
        }
        if (function) function(args...);
    }

private:
    mutable std::mutex mutex_;
    Function function_;
};

}  // namespace game
