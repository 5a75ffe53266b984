#pragma once
// The game's coloured diagnostic log. Every line goes to the engine's plain log
// at information level, wrapped in a colour tag; a master switch silences it
// and a forced kind keeps only that kind's lines.

#include <string>
#include <string_view>

#include "core/common/LogKind.h"
#include "engine/base/Math.h"

namespace game {

class GameDebug {
public:
    // Master switch, on by default.
    static bool showLog();
    static void setShowLog(bool on);
    // When on, the kind-based forms write only lines of ForceLog().
    static bool ForceSwitch();
    static void setForceSwitch(bool on);
    static LogKind ForceLog();
    static void setForceLog(LogKind kind);

    // "[Kind]---<color=#RRGGBB>content</color>" in the kind's colour.
    static void LogShowy(std::string_view logContent, LogKind logKind = LogKind::MainThread);
    // "<color=#RRGGBB>content</color>" in the given colour; the forced kind does not apply.
    static void LogShowy(std::string_view logContent, engine::Color color);
    // "[name  :   value]" in the kind's colour, no prefix; an empty value for none.
    static void LogProperty(std::string_view pName, std::string_view property, LogKind logKind);
    static void LogError(std::string_view logContent);
    static void LogIL(std::string_view logContent);
    // Main-flow milestones, in yellow.
    static void LogFlow(std::string_view logContent);

    // "[Kind]---", or "[99]---" for a value outside the list.
    static std::string PrefixLog(LogKind logKind);
    // The kind's colour; white for values outside the list.
    static engine::Color LogKindToColor(LogKind logKind);
    // Six upper-case hex digits, each channel scaled to 0..255 and rounded half to even.
    static std::string ColorToHex(engine::Color color);

private:
    static bool passes(LogKind logKind);
    static void write(std::string_view logContent, engine::Color color, std::string_view prefix);
};

}  // namespace game
