#pragma once
// A system of the simulation step. It keeps its queries, and updates once per
// step through a SystemContext: main-thread work with query.forEach and the
// context's writer, parallel work with context.parallelFor. Declared orderings
// (after / before another system by name) do not reorder anything: the step
// runs systems in the order they were added, and checks the declarations when
// it starts.

#include <string>
#include <vector>

namespace engine {

class SystemContext;
class World;

class System {
public:
    explicit System(std::string name) : name_(std::move(name)) {}
    virtual ~System() = default;
    System(const System&) = delete;
    System& operator=(const System&) = delete;

    const std::string& name() const { return name_; }
    const std::vector<std::string>& runsAfter() const { return after_; }
    const std::vector<std::string>& runsBefore() const { return before_; }

    // Once, when the step starts: build the queries here.
    virtual void onStart(World&) {}
    virtual void update(SystemContext& context) = 0;

protected:
    void after(std::string system) { after_.push_back(std::move(system)); }
    void before(std::string system) { before_.push_back(std::move(system)); }

private:
    std::string name_;
    std::vector<std::string> after_;
    std::vector<std::string> before_;
};

}  // namespace engine
