/*
 * Formats diagnostic lines and passes them to the engine log. The forms that take a kind ask
 * passes(), which combines the master switch with the forced kind, while the colour form asks the
 * master switch alone; both then build the line in write(). Names and colours come from one table
 * indexed by the kind's number. The switches are atomics shared by the whole process, so they can
 * be changed while other threads log.
 */
#include "core/common/GameDebug.h"

#include <array>
#include <atomic>
#include <cmath>

#include "engine/base/Log.h"

namespace game {
namespace {

// Each switch is atomic on its own, not as a group: a line logged between setForceSwitch(true) and
// a later setForceLog() is filtered by the kind set before.
struct Switches {
    std::atomic<bool> showLog{true};
    std::atomic<bool> forceSwitch{false};
    std::atomic<LogKind> forceLog{LogKind::MainThread};
};

Switches& switches() {
    static Switches s;
    return s;
}

struct KindInfo {
    const char* name;
    engine::Color color;
};

// Indexed by the LogKind value, so the rows must keep the order of the enum, and a new kind needs
// a row here and a larger size.
constexpr std::array<KindInfo, 14> kKinds{{
    {"MainThread", {1.0f, 0.85f, 1.0f}},
    {"Network", {0.0f, 1.0f, 0.5f}},
    {"Hotfix", {0.0f, 0.38f, 1.0f}},
    {"ABPackage", {0.0f, 0.2f, 0.6f}},
    {"ABLoader", {1.0f, 0.0f, 1.0f}},
    {"Tab", {0.0f, 0.5f, 0.0f}},
    {"IL", {0.4f, 0.0f, 0.1f}},
    {"Error", {1.0f, 0.0f, 0.0f}},
    {"Share", {0.2f, 0.0f, 0.2f}},
    {"Account", {0.3f, 0.0f, 0.3f}},
    {"ILRuntime", {0.7f, 1.0f, 0.7f}},
    {"Property", {0.0f, 0.7f, 0.0f}},
    {"Fight", {1.0f, 0.3f, 0.0f}},
    {"Push", {1.0f, 0.8f, 1.0f}},
}};

constexpr engine::Color kFlowColor{1.0f, 0.92156863f, 0.015686275f};

const KindInfo* kindInfo(LogKind kind) {
    const auto index = static_cast<std::int32_t>(kind);
    // A LogKind can hold a number outside the table; callers take the null and fall back to the
    // number or to white.
    if (index < 0 || index >= static_cast<std::int32_t>(kKinds.size())) return nullptr;
    return &kKinds[static_cast<std::size_t>(index)];
}

int channelByte(float channel) {
    // nearbyint under the default rounding mode rounds half to even.
    const float scaled = std::nearbyint(channel * 255.0f);
    // The clamp keeps both hex digits inside ColorToHex's digit table. A NaN channel becomes 0,
    // because fmax returns its other operand; 0.5 scales to 127.5 and rounds to 128.
    return static_cast<int>(std::fmin(std::fmax(scaled, 0.0f), 255.0f));
}

}  // namespace

const char* logKindName(LogKind kind) {
    const KindInfo* info = kindInfo(kind);
    return info ? info->name : nullptr;
}

bool GameDebug::showLog() {
    return switches().showLog;
}
void GameDebug::setShowLog(bool on) {
    switches().showLog = on;
}
bool GameDebug::ForceSwitch() {
    return switches().forceSwitch;
}
void GameDebug::setForceSwitch(bool on) {
    switches().forceSwitch = on;
}
LogKind GameDebug::ForceLog() {
    return switches().forceLog;
}
void GameDebug::setForceLog(LogKind kind) {
    switches().forceLog = kind;
}

bool GameDebug::passes(LogKind logKind) {
    if (!showLog()) return false;
    return !ForceSwitch() || logKind == ForceLog();
}

void GameDebug::write(std::string_view logContent, engine::Color color, std::string_view prefix) {
    std::string line;
    // The tags need 23 characters: 8 to open, 6 digits, 1 bracket and 8 to close.
    line.reserve(prefix.size() + logContent.size() + 24);
    line.append(prefix).append("<color=#").append(ColorToHex(color)).append(">");
    line.append(logContent).append("</color>");
    engine::Log::info(line);
}

void GameDebug::LogShowy(std::string_view logContent, LogKind logKind) {
    if (!passes(logKind)) return;
    write(logContent, LogKindToColor(logKind), PrefixLog(logKind));
}

void GameDebug::LogShowy(std::string_view logContent, engine::Color color) {
    if (!showLog()) return;
    write(logContent, color, {});
}

void GameDebug::LogProperty(std::string_view pName, std::string_view property, LogKind logKind) {
    if (!passes(logKind)) return;
    std::string text;
    text.append("[").append(pName).append("  :   ").append(property).append("]");
    write(text, LogKindToColor(logKind), {});
}

void GameDebug::LogError(std::string_view logContent) {
    // Filtered like the other kinds: with Network forced, errors are dropped too.
    LogShowy(logContent, LogKind::Error);
}

void GameDebug::LogIL(std::string_view logContent) {
    if (showLog()) LogShowy(logContent, LogKind::ILRuntime);
}

void GameDebug::LogFlow(std::string_view logContent) {
    // Tested here as well so that no string is built while the log is off.
    if (!showLog()) return;
    LogShowy(std::string("主流程 => ").append(logContent), kFlowColor);
}

std::string GameDebug::PrefixLog(LogKind logKind) {
    const char* name = logKindName(logKind);
    const std::string label = name ? name : std::to_string(static_cast<std::int32_t>(logKind));
    return "[" + label + "]---";
}

engine::Color GameDebug::LogKindToColor(LogKind logKind) {
    const KindInfo* info = kindInfo(logKind);
    return info ? info->color : engine::Color::white();
}

std::string GameDebug::ColorToHex(engine::Color color) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (const float channel : {color.r, color.g, color.b}) {
        const int byte = channelByte(channel);
        // High digit first: 97 is 0x61 and gives '6', then '1'.
        hex.push_back(kDigits[byte >> 4]);
        hex.push_back(kDigits[byte & 0xF]);
    }
    return hex;
}

}  // namespace game
