#pragma once
// One loaded scene: its name, build index and ordered root objects. Scenes
// are made and dropped by SceneManager; a Scene& stays valid until the scene
// is unloaded.

#include <string>
#include <vector>

namespace engine {

class SceneObject;
class Transform;

class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    // Position in the registered scene list; -1 for the start scene and the
    // scene of kept objects.
    int buildIndex() const { return buildIndex_; }

    int rootCount() const { return static_cast<int>(roots_.size()); }
    SceneObject& root(int index) const;

private:
    friend class SceneManager;
    friend class Transform;

    std::string name_;
    int buildIndex_;
    std::vector<Transform*> roots_;
};

}  // namespace engine
