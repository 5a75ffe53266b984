/*
 * Plays a text script against the running game, one step after another. parse checks each line
 * against kGrammar and stores it as a Step; attach hooks advance into the Layout stage, where at
 * most one step completes per frame. An unfinished step is tried again in the next frame while
 * elapsed_ grows. Completing the last step or failing one asks the application to quit.
 */
#include "engine/app/WindowScript.h"

#include <cctype>
#include <fstream>
#include <sstream>

#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FrameRenderer.h"
#include "engine/ui/Input.h"
#include "engine/ui/UiPasses.h"

namespace engine {
namespace {

constexpr int kScriptPointer = 98;

// Says which words must follow a command, the argument before the seconds: "shown Canvas/Play 5"
// has both, "wait 0.5" only the seconds.
struct Grammar {
    const char* command;
    bool argument;
    bool seconds;
};

constexpr Grammar kGrammar[] = {{"wait", false, true}, {"scene", true, true}, {"shown", true, true},
                                {"tap", true, false},  {"key", true, false},  {"capture", true, false}};

const Grammar* grammarOf(const std::string& command) {
    for (const Grammar& g : kGrammar) {
        if (command == g.command) return &g;
    }
    return nullptr;
}

// Takes a single letter of either case: "c" and "C" both give Key::A + 2. The casts to unsigned
// char are needed because the cctype functions are undefined for negative values.
std::optional<Key> letterKey(const std::string& name) {
    if (name.size() != 1 || !std::isalpha(static_cast<unsigned char>(name[0]))) return std::nullopt;
    const int offset = std::toupper(static_cast<unsigned char>(name[0])) - 'A';
    return static_cast<Key>(static_cast<int>(Key::A) + offset);
}

// An object that exists but is inactive, itself or through a parent, counts as not shown.
SceneObject* shownObject(const std::string& path) {
    SceneObject* object = SceneManager::find(path);
    return object && object->activeInHierarchy() ? object : nullptr;
}

}  // namespace

// The first unreadable line ends parsing with its number, counted from 1, in error; no partial
// script is returned.
std::optional<WindowScript> WindowScript::parse(const std::string& text, std::string& error) {
    WindowScript script;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        Step step;
        step.line = number;
        // Blank and comment-only lines make no step but still count towards the line number.
        if (!(words >> step.command)) continue;
        const Grammar* grammar = grammarOf(step.command);
        // The reads share one stream, so their order here is the order of words on the line. An
        // argument ends at white space and therefore cannot contain a space.
        const bool fits = grammar && (!grammar->argument || (words >> step.argument)) &&
                          (!grammar->seconds || ((words >> step.seconds) && step.seconds >= 0)) &&
                          (step.command != "key" || letterKey(step.argument));
        std::string rest;
        // Leftover words reject the line too, as in "wait 1 2".
        if (!fits || (words >> rest)) {
            error = "line " + std::to_string(number) + ": cannot read \"" + line + "\"";
            return std::nullopt;
        }
        script.steps_.push_back(std::move(step));
    }
    return script;
}

std::optional<WindowScript> WindowScript::load(const std::string& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot open " + file;
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto script = parse(text.str(), error);
    if (!script) error = file + " " + error;
    return script;
}

// The handler keeps the addresses of this script and of frame, so attach the script only once it
// is at its final place, and keep both alive while the loop runs.
void WindowScript::attach(FrameLoop& loop, FrameRenderer& frame) {
    loop.addStageHandler(FrameStage::Layout,
                         [this, &frame](float, float unscaledDelta) { advance(unscaledDelta, frame); });
}

void WindowScript::advance(float unscaledDelta, FrameRenderer& frame) {
    if (finished() || failed_) return;
    // The current frame counts before the step is tried, so "wait 0" passes at once, and "wait
    // 0.5" with frames of 0.2 s passes on the third. Time beyond the target is not carried into
    // the next step.
    elapsed_ += unscaledDelta;
    const Step& step = steps_[next_];
    if (!run(step, frame)) return;
    ++next_;
    elapsed_ = 0;
    if (finished()) {
        Log::info("script: done");
        Application::quit();
    }
}

// True means the step is done. False means either that it should be tried again next frame or that
// fail has ended the script.
bool WindowScript::run(const Step& step, FrameRenderer& frame) {
    const std::string& command = step.command;
    if (command == "wait") return elapsed_ >= step.seconds;
    if (command == "scene" || command == "shown") {
        const bool there = command == "scene" ? SceneManager::activeScene().name() == step.argument
                                              : shownObject(step.argument) != nullptr;
        // Presence is checked before the time limit, so something that appears in the very last
        // frame still passes.
        if (!there && elapsed_ >= step.seconds)
            fail(step, "not there after " + std::to_string(step.seconds) + " s");
        return there;
    }
    if (command == "tap") {
        const SceneObject* object = shownObject(step.argument);
        if (!object) {
            fail(step, "nothing shown there");
            return false;
        }
        // Press and release share the point computed here, so the tap does not follow an object
        // that moves before the events are handled.
        const Vec2 point = screenCentre(*object);
        Input::queuePointer({PointerEvent::Type::Down, kScriptPointer, point});
        Input::queuePointer({PointerEvent::Type::Up, kScriptPointer, point});
        return true;
    }
    // parse accepted the step only with a valid letter, which is why the result of letterKey is
    // dereferenced unchecked.
    if (command == "key") {
        // Down and up in one frame: that frame sees it go down.
        const Key key = *letterKey(step.argument);
        Input::queueKey(key, true);
        Input::queueKey(key, false);
        return true;
    }
    // Only "capture" is left, since parse admits no other command. It draws the frame afresh into
    // its own target at screen size, so it does not depend on the loop's Render stage being on.
    OffscreenTarget target(Screen::width(), Screen::height());
    if (target.valid()) frame.render(target.renderer());
    if (!target.valid() || !target.savePng(step.argument)) {
        fail(step, "cannot save the capture");
        return false;
    }
    Log::info("script: captured " + step.argument);
    return true;
}

// failed_ keeps advance from trying the step again during frames that still run after the quit
// request.
void WindowScript::fail(const Step& step, const std::string& why) {
    failed_ = true;
    Log::error("script line " + std::to_string(step.line) + " (" + step.command + " " + step.argument +
               "): " + why);
    Application::quit();
}

}  // namespace engine
