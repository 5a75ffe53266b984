#pragma once
// A list of listeners that a widget calls (a button's click, a toggle's new
// value). Listeners added or removed while it is being invoked take effect
// from the next invocation.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;
    using Id = std::uint64_t;

    Id addListener(Listener listener) {
        const Id id = nextId_++;
        listeners_.push_back({id, std::make_shared<Listener>(std::move(listener))});
        return id;
    }
    void removeListener(Id id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void removeAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    void invoke(Args... args) const {
        // A copy, so a listener may clear or replace the list it is called from.
        const std::vector<Entry> snapshot = listeners_;
        for (const Entry& e : snapshot) {
            if (*e.fn) (*e.fn)(args...);
        }
    }

private:
    struct Entry {
        Id id;
        std::shared_ptr<Listener> fn;
    };
    std::vector<Entry> listeners_;
    Id nextId_ = 1;
};

}  // namespace engine
