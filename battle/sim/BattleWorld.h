#pragma once
// The battle's entity world ("Default World"): the world with every battle
// component registered, its job runner, the simulation step with the systems
// in their fixed order, the entity templates, and the step's clock.
//
// Structural changes made from behaviours, timers and callbacks apply at
// once; inside the step they go through the command buffer. Behaviours that
// run inside a main-thread system (a boss reacting to a hit) write components
// in place through world().tryGet<T>(entity): the systems hold references,
// never copies, so no write is lost.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/ecs/Entity.h"

namespace engine {
class FrameLoop;
class JobRunner;
class SystemGroup;
class TemplateLibrary;
class World;
}  // namespace engine

namespace game {

class BattleWorld {
public:
    static constexpr const char* kDefaultName = "Default World";
    // Resource folder of the entity templates (data/templates in the source).
    static constexpr const char* kTemplateFolder = "Templates";

    // workers 1 runs every job on the main thread.
    explicit BattleWorld(int workers = 1);
    ~BattleWorld();
    BattleWorld(const BattleWorld&) = delete;
    BattleWorld& operator=(const BattleWorld&) = delete;

    // The world of the battle scene; made on first use.
    static BattleWorld& Default();

    engine::World& world() { return *world_; }
    engine::SystemGroup& step() { return *step_; }
    engine::TemplateLibrary& templates() { return *templates_; }
    const std::string& name() const { return name_; }

    // Reads every template file of the folder into the world's templates.
    // Unknown components or fields are logged with file and key.
    std::size_t LoadTemplates(const std::filesystem::path& folder);
    // The template entity of that name; null (logged) when unknown.
    engine::Entity Template(const std::string& name) const;

    // One simulation step of deltaTime scaled seconds (0 while paused: the
    // step still runs).
    void Update(float deltaTime);
    double elapsedTime() const { return elapsedTime_; }

    // Runs Update in the frame loop's simulation stage with the scaled delta.
    void AttachTo(engine::FrameLoop& loop);

    // Finishes the jobs, disposes every entity and template and starts a new
    // empty world of the same name with the systems rebuilt.
    void Reset();
    // Reset with another worker count (1 runs every job on the main thread).
    void SetWorkers(int workers);
    int workers() const { return workers_; }

    // Per-frame world hash (determinism checks).
    std::uint64_t hash() const;

private:
    void build();

    int workers_;
    std::string name_ = kDefaultName;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::JobRunner> jobs_;
    std::unique_ptr<engine::SystemGroup> step_;
    std::unique_ptr<engine::TemplateLibrary> templates_;
    double elapsedTime_ = 0;
};

}  // namespace game
