#pragma once
// Scenes, the objects in them, and the per-frame passes over their behaviours.
//
// Scenes are builder functions registered in build order (the build index is
// the registration order). One scene is loaded at a time, plus the scene of
// objects kept across loads. Before any load an untitled start scene (build
// index -1) is active, so objects can be made at any time.
//
// Loads, also the synchronous ones, switch scenes at the end of a frame: the
// old scene's objects are destroyed (their Refs test false, then onDisable and
// onDestroy), then the new scene is built inside a BuildScope (awake and
// onEnable), and its start() runs at the start of the next frame. Loads asked
// for in one frame are done in order.
//
// Find: by name or by path ("Canvas/GuideMask"; a leading '/' anchors the
// path at a root), by tag, by component type. Only objects active in the
// hierarchy are found; scenes are searched active scene first, then the kept
// objects, each depth-first in child order.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/AsyncOperation.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class Behaviour;

class SceneManager {
public:
    // Creates the scene's root objects; runs with the new scene active.
    using SceneBuilder = std::function<void()>;
    // Frames an asynchronous load takes before it may switch.
    static constexpr int kAsyncLoadFrames = 3;
    // Progress at which a load waits for permission to activate.
    static constexpr float kReadyProgress = 0.9f;
    static constexpr std::string_view kKeptSceneName = "DontDestroyOnLoad";

    // Returns the build index. A second scene of the same name is refused (-1).
    static int registerScene(std::string name, SceneBuilder builder);
    static int sceneCountInBuildSettings();

    // Unknown names and indices log an error; nothing loads.
    static void loadScene(std::string_view name);
    static void loadScene(int buildIndex);
    // Unknown names and indices log an error and give nullptr.
    static std::shared_ptr<AsyncOperation> loadSceneAsync(std::string_view name);
    static std::shared_ptr<AsyncOperation> loadSceneAsync(int buildIndex);

    static Scene& activeScene();
    // Moves the object's root into the scene of kept objects.
    static void dontDestroyOnLoad(SceneObject& object);

    // What the free destroy() functions do (see SceneObject.h).
    static void destroy(SceneObject& object);
    static void destroy(Component& component);
    static void destroy(SceneObject& object, float delay);

    static SceneObject* find(std::string_view nameOrPath);
    static SceneObject* findWithTag(std::string_view tag);
    static std::vector<SceneObject*> findGameObjectsWithTag(std::string_view tag);
    template <class T>
    static T* findObjectOfType(bool includeInactive = false);
    template <class T>
    static std::vector<T*> findObjectsOfType(bool includeInactive = false);

    // Visits every live object of the loaded scenes in search order until the
    // visitor returns true; returns that object.
    static SceneObject* findObject(const std::function<bool(SceneObject&)>& visitor, bool includeInactive);

    // Destroys every object at once (with their hooks), forgets the registered
    // scenes and leaves a fresh start scene. For tests and shut-down.
    static void reset();

    // Frame-loop passes (FrameLoop calls these in its order).
    static void runStarts();
    static void runUpdates();
    static void runLateUpdates();
    // Deferred destroys, then scene loads that are due.
    static void endOfFrame();

private:
    friend class SceneObject;
    friend class Transform;
    friend class Behaviour;
    friend class BuildScope;

    struct State;
    static State& state();

    static void addRoot(Scene& scene, SceneObject& object);
    static void registerBehaviour(Behaviour& behaviour);
    static void unregisterBehaviour(Behaviour& behaviour);
    static void queueStart(Behaviour& behaviour);
    static void runEveryFrameHook(void (Behaviour::*hook)(), const char* hookName);
    static void queueDestroy(SceneObject& object);
    static void queueDestroy(Component& component);
    static void markTreeDestroyed(SceneObject& object);
    static void processDestroys();
    static void destroyTree(SceneObject& object);
    static void runDestroyHooks(SceneObject& object, bool disablePass);
    static void destroyComponent(Component& component);
    static void freeTree(SceneObject* object);
    static void unloadScene(Scene& scene);
    static void advanceLoads();
    static void switchTo(int buildIndex);
    static int buildIndexOf(std::string_view name);
    static std::shared_ptr<AsyncOperation> queueLoad(int buildIndex, bool async);
};

template <class T>
T* SceneManager::findObjectOfType(bool includeInactive) {
    T* found = nullptr;
    findObject([&found](SceneObject& o) { return (found = o.getComponent<T>()) != nullptr; },
               includeInactive);
    return found;
}

template <class T>
std::vector<T*> SceneManager::findObjectsOfType(bool includeInactive) {
    std::vector<T*> found;
    findObject(
        [&found](SceneObject& o) {
            for (T* c : o.getComponents<T>()) found.push_back(c);
            return false;
        },
        includeInactive);
    return found;
}

}  // namespace engine
