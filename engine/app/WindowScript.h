#pragma once
// A short list of steps the game runs in its window instead of a player, for
// scripted runs (the game's --script FILE). One step a line; # starts a
// comment:
//
//   wait SECONDS            let that much real time pass
//   scene NAME SECONDS      wait until that scene is active, failing after SECONDS
//   shown PATH SECONDS      wait until the object at PATH is active, failing after SECONDS
//   tap PATH                a pointer down and up at the object's centre
//   key LETTER              that key down for one frame
//   capture FILE.png        save the screen as drawn now
//
// The run quits once the last step is done, or at the first step that fails.

#include <optional>
#include <string>
#include <vector>

#include "engine/app/FrameLoop.h"

namespace engine {

class FrameRenderer;

class WindowScript {
public:
    struct Step {
        std::string command;
        std::string argument;
        float seconds = 0;
        int line = 0;
    };

    // The steps of the text; nullopt with the line that does not parse in `error`.
    static std::optional<WindowScript> parse(const std::string& text, std::string& error);
    // The steps of the file; nullopt with the reason in `error`.
    static std::optional<WindowScript> load(const std::string& file, std::string& error);

    // Runs a step each frame after the layout; captures draw with `frame`.
    void attach(FrameLoop& loop, FrameRenderer& frame);

    const std::vector<Step>& steps() const { return steps_; }
    bool finished() const { return next_ >= steps_.size(); }
    bool failed() const { return failed_; }

    // The current step's turn on a frame lasting `unscaledDelta`; quits the
    // game at the end or on a failure.
    void advance(float unscaledDelta, FrameRenderer& frame);

private:
    // True once the step is done.
    bool run(const Step& step, FrameRenderer& frame);
    void fail(const Step& step, const std::string& why);

    std::vector<Step> steps_;
    std::size_t next_ = 0;
    float elapsed_ = 0;  // in the current step
    bool failed_ = false;
};

}  // namespace engine
