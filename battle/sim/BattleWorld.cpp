/*
 * Builds and drives the battle's entity world. Construction, Reset and SetWorkers all go through
 * build, which makes the templates, world, jobs and step afresh and sets the clock to zero.
 * LoadTemplates then fills the new world, and Update advances the clock before it runs the
 * systems.
 */
#include "battle/sim/BattleWorld.h"

#include "battle/sim/Components.h"
#include "battle/sim/SystemOrder.h"
#include "engine/app/FrameLoop.h"
#include "engine/ecs/JobRunner.h"
#include "engine/ecs/SystemGroup.h"
#include "engine/ecs/TemplateLibrary.h"
#include "engine/ecs/World.h"

namespace game {

BattleWorld::BattleWorld(int workers) : workers_(workers) {
    build();
}

// Defined here because the header only forward-declares the owned types, and unique_ptr needs them
// complete to delete them. Members die in reverse order of declaration, so the step goes before
// the jobs and the world it refers to.
BattleWorld::~BattleWorld() = default;

void BattleWorld::SetWorkers(int workers) {
    workers_ = workers;
    Reset();
}

BattleWorld& BattleWorld::Default() {
    static BattleWorld world;
    return world;
}

void BattleWorld::build() {
    // The step refers to the world and the jobs: it goes first and comes last.
    step_.reset();
    templates_ = std::make_unique<engine::TemplateLibrary>();
    world_ = std::make_unique<engine::World>();
    jobs_ = std::make_unique<engine::JobRunner>(workers_);
    // Components are registered before the systems are added, so the queries the systems make find
    // their types known.
    RegisterBattleComponents(*world_);
    step_ = std::make_unique<engine::SystemGroup>(*world_, *jobs_);
    AddBattleSystems(*step_);
    elapsedTime_ = 0;
}

// Reset replaces the template library, so templates have to be loaded again after it.
std::size_t BattleWorld::LoadTemplates(const std::filesystem::path& folder) {
    const std::size_t files = templates_->addDirectory(folder);
    templates_->build(*world_);
    return files;
}

engine::Entity BattleWorld::Template(const std::string& name) const {
    return templates_->find(name);
}

void BattleWorld::Update(float deltaTime) {
    // The clock moves first, so systems see the time at the end of the step: a first step of 0.02
    // s runs with 0.02 elapsed.
    elapsedTime_ += deltaTime;
    step_->update({deltaTime, elapsedTime_});
}

void BattleWorld::AttachTo(engine::FrameLoop& loop) {
    // The handler keeps a bare pointer to this world, so the world must outlive the loop's use of
    // it.
    loop.addStageHandler(engine::FrameStage::Simulation, [this](float scaled, float) { Update(scaled); });
}

void BattleWorld::Reset() {
    step_.reset();
    build();
}

std::uint64_t BattleWorld::hash() const {
    return world_->hash();
}

}  // namespace game
