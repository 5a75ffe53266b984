/*
 * Owns the active scene and the scene of kept objects, and runs start, update, late update and
 * end-of-frame work over one list of behaviours. Destruction has two stages: destroy marks a tree
 * dead and queues it, and endOfFrame runs onDisable and onDestroy and frees the memory. Scene
 * loads are queued too and switch after those destroys. Because hooks may add, destroy or load
 * while a pass runs, the passes walk by index, over a count or copy taken beforehand, or swap
 * lists before working through them.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <exception>

#include "engine/base/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/BuildScope.h"
#include "engine/time/Routines.h"
#include "engine/time/Timers.h"

namespace engine {

struct SceneManager::State {
    struct LoadRequest {
        int buildIndex;
        std::shared_ptr<AsyncOperation> operation;  // null for a synchronous load
    };

    std::vector<std::string> sceneNames;
    std::vector<SceneBuilder> sceneBuilders;
    std::unique_ptr<Scene> active = std::make_unique<Scene>("", -1);
    std::unique_ptr<Scene> kept = std::make_unique<Scene>(std::string(kKeptSceneName), -1);
    std::vector<LoadRequest> loads;

    std::vector<Behaviour*> behaviours;  // update order; null where one was freed
    bool behavioursHaveGaps = false;
    std::vector<Ref<Behaviour>> startQueue;

    std::vector<SceneObject*> destroyedObjects;
    std::vector<Component*> destroyedComponents;
    std::vector<SceneObject*> objectsInWork;
    std::vector<Component*> componentsInWork;
};

SceneManager::State& SceneManager::state() {
    // Never torn down: at exit, objects may still hold timers and routines
    // whose schedulers are gone by then. Shut-down code calls reset() first.
    static State* s = new State;
    return *s;
}

// ---- registration and loading ------------------------------------------------

int SceneManager::registerScene(std::string name, SceneBuilder builder) {
    State& s = state();
    if (buildIndexOf(name) >= 0) {
        Log::error("Scene \"" + name + "\" is registered twice");
        return -1;
    }
    s.sceneNames.push_back(std::move(name));
    s.sceneBuilders.push_back(std::move(builder));
    return static_cast<int>(s.sceneNames.size()) - 1;
}

int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(state().sceneNames.size());
}

int SceneManager::buildIndexOf(std::string_view name) {
    const auto& names = state().sceneNames;
    const auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

// Only queues: the switch happens in advanceLoads at the end of a frame. The result is null for a
// synchronous load as well as for a bad index, so null alone does not mean failure.
std::shared_ptr<AsyncOperation> SceneManager::queueLoad(int buildIndex, bool async) {
    State& s = state();
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        Log::error("Scene with build index " + std::to_string(buildIndex) + " is not registered");
        return nullptr;
    }
    auto operation = async ? std::make_shared<AsyncOperation>() : nullptr;
    s.loads.push_back({buildIndex, operation});
    return operation;
}

namespace {

void logUnknownScene(std::string_view name) {
    Log::error("Scene \"" + std::string(name) + "\" is not registered");
}

}  // namespace

void SceneManager::loadScene(std::string_view name) {
    const int index = buildIndexOf(name);
    if (index < 0) return logUnknownScene(name);
    queueLoad(index, false);
}

void SceneManager::loadScene(int buildIndex) {
    queueLoad(buildIndex, false);
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(std::string_view name) {
    const int index = buildIndexOf(name);
    if (index < 0) {
        logUnknownScene(name);
        return nullptr;
    }
    return queueLoad(index, true);
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(int buildIndex) {
    return queueLoad(buildIndex, true);
}

Scene& SceneManager::activeScene() {
    return *state().active;
}

// Works through the queue strictly in order. An asynchronous load at the front that is still
// counting frames or may not activate holds back everything behind it, synchronous loads included.
void SceneManager::advanceLoads() {
    State& s = state();
    // Loads asked for by the scenes built here wait for the next frame.
    std::size_t due = s.loads.size();
    while (due > 0 && !s.loads.empty()) {
        State::LoadRequest& next = s.loads.front();
        if (AsyncOperation* op = next.operation.get()) {
            if (op->framesLoaded_ < kAsyncLoadFrames) {
                ++op->framesLoaded_;
                // Progress is a share of kReadyProgress: halfway through the frames it is half
                // that value, and after the last frame it stays there until the switch sets 1.
                op->progress_ = kReadyProgress * static_cast<float>(op->framesLoaded_) / kAsyncLoadFrames;
            }
            if (op->framesLoaded_ < kAsyncLoadFrames || !op->allowActivation_) break;
        }
        // Taken off the queue before the switch, because a builder that asks for another load
        // appends to the list and could leave next dangling.
        const State::LoadRequest request = std::move(next);
        s.loads.erase(s.loads.begin());
        --due;
        switchTo(request.buildIndex);
        // Set after the switch, when the builder has run and its behaviours have awoken; a load
        // whose builder threw also ends up done.
        if (request.operation) {
            request.operation->progress_ = 1;
            request.operation->done_ = true;
        }
    }
}

void SceneManager::switchTo(int buildIndex) {
    State& s = state();
    // The old scene goes while it is still the active one, so activeScene() in its onDisable and
    // onDestroy hooks returns it.
    unloadScene(*s.active);
    const auto index = static_cast<std::size_t>(buildIndex);
    s.active = std::make_unique<Scene>(s.sceneNames[index], buildIndex);
    // Closes when this function returns, so awake runs after the whole builder, and after a failed
    // one for what it had made.
    BuildScope scope;
    try {
        s.sceneBuilders[index]();
    } catch (const std::exception& e) {
        Log::error("Building scene \"" + s.sceneNames[index] + "\" failed: " + e.what());
    }
}

void SceneManager::unloadScene(Scene& scene) {
    // Objects made by the hooks of the dying ones belong to this scene too.
    while (!scene.roots_.empty()) {
        // Walks a copy because destroyTree takes roots off scene.roots_. The trees are marked
        // before the first hook runs, so a hook sees the other trees as destroyed too.
        const std::vector<Transform*> roots = scene.roots_;
        for (Transform* root : roots) {
            if (!root->sceneObject().destroyRequested()) markTreeDestroyed(root->sceneObject());
        }
        for (Transform* root : roots) destroyTree(root->sceneObject());
    }
}

void SceneManager::dontDestroyOnLoad(SceneObject& object) {
    // Keeping works on whole trees: a child passed in keeps its topmost ancestor and everything
    // under it.
    SceneObject& root = object.transform().root().sceneObject();
    State& s = state();
    if (root.scene_ == s.kept.get()) return;
    root.transform().detachFromParent();
    addRoot(*s.kept, root);
}

void SceneManager::addRoot(Scene& scene, SceneObject& object) {
    object.scene_ = &scene;
    scene.roots_.push_back(&object.transform());
}

// ---- find ------------------------------------------------------------------

namespace {

SceneObject* visitTree(SceneObject& object, const std::function<bool(SceneObject&)>& visitor,
                       bool includeInactive) {
    // Each refusal drops the whole subtree: marking covers descendants, and an inactive ancestor
    // makes them inactive in the hierarchy. A parent is visited before its children.
    if (object.destroyRequested()) return nullptr;
    if (!includeInactive && !object.activeInHierarchy()) return nullptr;
    if (visitor(object)) return &object;
    Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        if (SceneObject* found = visitTree(t.child(i)->sceneObject(), visitor, includeInactive)) return found;
    }
    return nullptr;
}

}  // namespace

SceneObject* SceneManager::findObject(const std::function<bool(SceneObject&)>& visitor,
                                      bool includeInactive) {
    State& s = state();
    for (Scene* scene : {s.active.get(), s.kept.get()}) {
        for (int i = 0; i < scene->rootCount(); ++i) {
            if (SceneObject* found = visitTree(scene->root(i), visitor, includeInactive)) return found;
        }
    }
    return nullptr;
}

SceneObject* SceneManager::find(std::string_view nameOrPath) {
    // Example: "/Canvas/Panel/Ok" loses its first slash, then splits at 6 into head "Canvas" and
    // rest "Panel/Ok", and only a root may match the head. Without the leading slash a Canvas at
    // any depth may.
    const bool anchored = !nameOrPath.empty() && nameOrPath.front() == '/';
    if (anchored) nameOrPath.remove_prefix(1);
    const std::size_t slash = nameOrPath.find('/');
    if (slash == std::string_view::npos && !anchored) {
        return findObject([nameOrPath](SceneObject& o) { return o.name() == nameOrPath; }, false);
    }
    const std::string_view head = nameOrPath.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : nameOrPath.substr(slash + 1);
    SceneObject* result = nullptr;
    findObject(
        [&](SceneObject& o) {
            if (o.name() != head || (anchored && o.transform().parent())) return false;
            if (rest.empty()) {
                result = &o;
                return true;
            }
            Transform* found = o.transform().find(rest);
            // Returning false goes on to the next object named head, so a hidden or destroyed
            // match does not block a usable one under another object of that name.
            if (!found || !found->sceneObject().activeInHierarchy() ||
                found->sceneObject().destroyRequested())
                return false;
            result = &found->sceneObject();
            return true;
        },
        false);
    return result;
}

SceneObject* SceneManager::findWithTag(std::string_view tag) {
    return findObject([tag](SceneObject& o) { return o.compareTag(tag); }, false);
}

std::vector<SceneObject*> SceneManager::findGameObjectsWithTag(std::string_view tag) {
    std::vector<SceneObject*> found;
    findObject(
        [&](SceneObject& o) {
            if (o.compareTag(tag)) found.push_back(&o);
            return false;
        },
        false);
    return found;
}

// ---- behaviours and the frame passes ----------------------------------------

void SceneManager::registerBehaviour(Behaviour& behaviour) {
    State& s = state();
    behaviour.registryIndex_ = static_cast<int>(s.behaviours.size());
    s.behaviours.push_back(&behaviour);
}

void SceneManager::unregisterBehaviour(Behaviour& behaviour) {
    if (behaviour.registryIndex_ < 0) return;
    State& s = state();
    // Blanked, not erased: a pass may be walking the list by index, and erasing would shift every
    // later behaviour's registryIndex_.
    s.behaviours[static_cast<std::size_t>(behaviour.registryIndex_)] = nullptr;
    s.behavioursHaveGaps = true;
    behaviour.registryIndex_ = -1;
}

void SceneManager::queueStart(Behaviour& behaviour) {
    behaviour.startQueued_ = true;
    state().startQueue.emplace_back(behaviour);
}

void SceneManager::runStarts() {
    State& s = state();
    // Behaviours enabled by these start() calls start next frame.
    const std::size_t count = s.startQueue.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = s.startQueue[i].get();
        if (!b) continue;
        b->startQueued_ = false;
        // A behaviour disabled again before its turn leaves the queue unstarted; with startQueued_
        // cleared, the next enable queues it again.
        if (b->started_ || !b->enabledState_) continue;
        b->started_ = true;
        b->callHook(&Behaviour::start, "start");
    }
    s.startQueue.erase(s.startQueue.begin(), s.startQueue.begin() + static_cast<std::ptrdiff_t>(count));
}

void SceneManager::runEveryFrameHook(void (Behaviour::*hook)(), const char* hookName) {
    State& s = state();
    // Behaviours added during the pass have not started, so the count is fixed.
    const std::size_t count = s.behaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = s.behaviours[i];
        // isAlive is tested apart from enabledState_, which stays true for a behaviour destroyed
        // this frame until its onDisable runs at the end of it.
        if (b && b->isAlive() && b->started_ && b->enabledState_) b->callHook(hook, hookName);
    }
}

void SceneManager::runUpdates() {
    runEveryFrameHook(&Behaviour::update, "update");
}
void SceneManager::runLateUpdates() {
    runEveryFrameHook(&Behaviour::lateUpdate, "lateUpdate");
}

void SceneManager::endOfFrame() {
    // Destroys come before loads because the pending lists hold raw pointers, and unloading a
    // scene frees objects those could name.
    processDestroys();
    advanceLoads();
    State& s = state();
    if (s.behavioursHaveGaps) {
        std::size_t kept = 0;
        for (Behaviour* b : s.behaviours) {
            if (!b) continue;
            b->registryIndex_ = static_cast<int>(kept);
            // Compacts in place and keeps the update order: A, null, B becomes A, B with B's index
            // going from 2 to 1. kept never passes the position being read.
            s.behaviours[kept++] = b;
        }
        s.behaviours.resize(kept);
        s.behavioursHaveGaps = false;
    }
}

// ---- destroy -----------------------------------------------------------------

void destroy(SceneObject& object) {
    SceneManager::destroy(object);
}
void destroy(Component& component) {
    SceneManager::destroy(component);
}
void destroy(SceneObject& object, float delay) {
    SceneManager::destroy(object, delay);
}

void SceneManager::destroy(SceneObject& object) {
    if (object.destroyRequested()) return;
    markTreeDestroyed(object);
    queueDestroy(object);
}

void SceneManager::destroy(Component& component) {
    if (dynamic_cast<Transform*>(&component)) {
        Log::error("A transform cannot be destroyed; destroy \"" + component.sceneObject().name() +
                   "\" instead");
        return;
    }
    if (!component.isAlive()) return;
    component.markComponentDestroyed();
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) behaviour->cancelTimersAndRoutines();
    queueDestroy(component);
}

void SceneManager::destroy(SceneObject& object, float delay) {
    if (object.destroyRequested()) return;
    // Keyed by the object, so destroying it earlier drops this timer.
    Timers::main().add(&object, {}, delay, 0,
                       [target = Ref<SceneObject>(object)] { engine::destroy(target); });
}

void SceneManager::queueDestroy(SceneObject& object) {
    state().destroyedObjects.push_back(&object);
}
void SceneManager::queueDestroy(Component& component) {
    state().destroyedComponents.push_back(&component);
}

// Runs no hooks and frees nothing: it turns Refs to the tree's members false and cancels their
// timers and routines at once, while pointers in use further up the call stack stay valid.
void SceneManager::markTreeDestroyed(SceneObject& object) {
    object.destroyRequested_ = true;
    object.markObjectDestroyed();
    // Drops a delayed destroy, which is filed under the object itself and not under a behaviour.
    Timers::main().cancel(&object);
    for (auto& c : object.components_) {
        c->markComponentDestroyed();
        if (auto* behaviour = dynamic_cast<Behaviour*>(c.get())) behaviour->cancelTimersAndRoutines();
    }
    Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) markTreeDestroyed(t.child(i)->sceneObject());
}

void SceneManager::processDestroys() {
    State& s = state();
    // Hooks may destroy more; those go in the next round of this same pass.
    while (!s.destroyedObjects.empty() || !s.destroyedComponents.empty()) {
        s.objectsInWork.swap(s.destroyedObjects);
        s.componentsInWork.swap(s.destroyedComponents);
        for (Component* c : s.componentsInWork) {
            // Components go before objects, since this test reads the owner, which destroyTree may
            // free. One whose object is destroyed too is left to the object's own teardown, so its
            // hooks run once.
            if (!c->sceneObject().destroyRequested()) destroyComponent(*c);
        }
        // Pick the tops first: freeing one tree must not leave us holding its members.
        std::erase_if(s.objectsInWork, [](const SceneObject* o) {
            // Both are queued when a child is destroyed first and its parent later in the frame;
            // freeing the parent frees the child, so the child's entry must go.
            const SceneObject* parent = o->parentObject();
            return parent && parent->destroyRequested();  // it goes with its parent
        });
        for (SceneObject* o : s.objectsInWork) destroyTree(*o);
        s.objectsInWork.clear();
        s.componentsInWork.clear();
    }
}

void SceneManager::runDestroyHooks(SceneObject& object, bool disablePass) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(object.components_[i].get());
        if (!b) continue;
        if (disablePass) {
            b->forceDisable();
        } else if (b->awakened_) {
            b->awakened_ = false;  // onDestroy once
            b->callHook(&Behaviour::onDestroy, "onDestroy");
        }
    }
    for (int i = 0; i < object.childObjectCount(); ++i) runDestroyHooks(object.childObject(i), disablePass);
}

void SceneManager::destroyTree(SceneObject& object) {
    // Two passes over the tree: the last onDisable has run before the first onDestroy, and no
    // member is freed until both are done, so hooks can still reach their parents and children.
    runDestroyHooks(object, true);
    runDestroyHooks(object, false);
    // Unlinked before the freeing, so neither a surviving parent nor the scene's root list keeps a
    // pointer to it.
    object.transform().detachFromParent();
    freeTree(&object);
}

void SceneManager::destroyComponent(Component& component) {
    if (auto* b = dynamic_cast<Behaviour*>(&component)) {
        b->forceDisable();
        if (b->awakened_) {
            b->awakened_ = false;
            b->callHook(&Behaviour::onDestroy, "onDestroy");
        }
    }
    auto& list = component.sceneObject().components_;
    // Searched after the hooks, which may have changed the list. Erasing the entry ends the
    // component's life, and a behaviour's destructor takes it off the update list.
    const auto it =
        std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; });
    if (it != list.end()) list.erase(it);
}

void SceneManager::freeTree(SceneObject* object) {
    Transform& t = object->transform();
    // Children first, since t lives only as long as object. Counting down keeps the remaining
    // indices right if a deleted child leaves its parent's list.
    for (int i = t.childCount() - 1; i >= 0; --i) freeTree(&t.child(i)->sceneObject());
    delete object;
}

// ---- reset -------------------------------------------------------------------

void SceneManager::reset() {
    State& s = state();
    s.loads.clear();
    // Pending destroys finish while their objects still exist; unloading first would leave their
    // entries pointing at freed memory.
    processDestroys();
    unloadScene(*s.active);
    unloadScene(*s.kept);
    // Destroys asked for by the hooks above named objects that are gone now.
    s.destroyedObjects.clear();
    s.destroyedComponents.clear();
    s.startQueue.clear();
    s.sceneNames.clear();
    s.sceneBuilders.clear();
    s.active = std::make_unique<Scene>("", -1);
    endOfFrame();
}

}  // namespace engine
