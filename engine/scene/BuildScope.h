#pragma once
// While a build scope is open, behaviours added anywhere wait for their awake
// (and onEnable) until the scope closes, in the order they were added. Scene
// and prefab builders run inside one, so awake() sees the fields the builder
// bound after addComponent, and every object of the build exists.
// Scopes nest; each one wakes the behaviours added while it was the innermost.

#include <cstddef>

namespace engine {

class Behaviour;

class BuildScope {
public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

    // Is a scope open? Then a new behaviour is queued instead of woken.
    static bool isOpen();
    static void enqueue(Behaviour& behaviour);

private:
    std::size_t begin_;
};

}  // namespace engine
