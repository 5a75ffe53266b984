#pragma once
// The calls a recording fake received, each as "Name(arg, arg)", in order.

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace game::testing {

class CallLog {
public:
    template <class... Args>
    void record(const std::string& name, const Args&... args) {
        std::ostringstream line;
        line << name << "(";
        bool first = true;
        ((line << (first ? "" : ", ") << args, first = false), ...);
        line << ")";
        calls.push_back(line.str());
    }
    // How often a call of that name (any arguments) was made.
    int count(const std::string& name) const {
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const std::string& call) {
            return call.compare(0, name.size() + 1, name + "(") == 0;
        }));
    }
    bool contains(const std::string& call) const {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
    void clear() { calls.clear(); }

    std::vector<std::string> calls;
};

}  // namespace game::testing
