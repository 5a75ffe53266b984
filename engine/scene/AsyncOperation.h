#pragma once
// A scene load in progress (SceneManager::loadSceneAsync). The load takes a
// few frames; progress() climbs to 0.9 and waits there while scene activation
// is not allowed. The switch happens at the end of a frame; from then on
// isDone() is true and progress() is 1.

namespace engine {

class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation() const { return allowActivation_; }
    void setAllowSceneActivation(bool allow) { allowActivation_ = allow; }

private:
    friend class SceneManager;

    float progress_ = 0;
    bool done_ = false;
    bool allowActivation_ = true;
    int framesLoaded_ = 0;
};

}  // namespace engine
