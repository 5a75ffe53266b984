/*
 * Classifies a device by exact screen size, by aspect ratio or by model name. The overloads
 * without a size pass the current screen's width and height to those that take one, so both forms
 * follow the same rule. The platform tests at the end give a fixed answer and log it, and the
 * device id is kept in a function-local static.
 */
#include "core/framework/DeviceInfo.h"

#include <algorithm>
#include <array>
#include <random>
#include <utility>

#include "core/common/GameDebug.h"
#include "engine/gfx/Screen.h"

namespace game {
namespace {

using Size = std::pair<int, int>;

constexpr std::array<Size, 7> kNotchedAndroid{{
    {1440, 2960},
    {1644, 3840},
    {1440, 3040},
    {1080, 2280},
    {720, 1560},
    {1080, 2340},
    {1080, 2376},
}};
constexpr std::array<Size, 2> kIphoneX{{{1125, 2436}, {1170, 2532}}};
// 1536 x 2048 is listed in both orientations, the other two sizes in portrait only.
constexpr std::array<Size, 4> kIpad{{{1536, 2048}, {2048, 2732}, {1668, 2224}, {2048, 1536}}};
constexpr std::array<std::string_view, 6> kIphoneXModels{
    "iPhone10,3", "iPhone10,6", "iPhone11,2", "iPhone11,4", "iPhone11,6", "iPhone11,8",
};
constexpr int kUidDigits = 32;

template <std::size_t N>
bool IsOneOf(const std::array<Size, N>& sizes, int w, int h) {
    // Both numbers must match in this order: 1125 x 2436 is found in kIphoneX, 2436 x 1125 is not.
    return std::find(sizes.begin(), sizes.end(), Size{w, h}) != sizes.end();
}

bool Logged(const char* what, bool result) {
    GameDebug::LogShowy(std::string(what) + (result ? "True" : "False"), LogKind::MainThread);
    return result;
}

}  // namespace

bool DeviceInfo::GetScalerMatch(int w, int h) {
    // A height of 0 gives false before the division. 1080 x 1920 is exactly 0.5625 and passes;
    // 1080 x 2340 is about 0.46 and fails.
    return h > 0 && static_cast<float>(w) / static_cast<float>(h) >= kReferenceAspect;
}

bool DeviceInfo::CheckAndroidLiuHai(int w, int h) {
    return IsOneOf(kNotchedAndroid, w, h);
}

bool DeviceInfo::isIpad(int w, int h) {
    // The division drops the fraction: 1080 x 1920 gives 1, so true; 1080 x 2160 gives 2, so
    // false. A width of 0 never reaches it.
    return w > 0 && h / w < 2;
}

bool DeviceInfo::EditorCheckIsIphoneX(int w, int h) {
    return IsOneOf(kIphoneX, w, h);
}

bool DeviceInfo::EditorCheckIsIpad(int w, int h) {
    return IsOneOf(kIpad, w, h);
}

bool DeviceInfo::GetScalerMatch() {
    return GetScalerMatch(engine::Screen::width(), engine::Screen::height());
}
bool DeviceInfo::CheckAndroidLiuHai() {
    return CheckAndroidLiuHai(engine::Screen::width(), engine::Screen::height());
}
bool DeviceInfo::isIpad() {
    return isIpad(engine::Screen::width(), engine::Screen::height());
}
bool DeviceInfo::EditorCheckIsIphoneX() {
    return EditorCheckIsIphoneX(engine::Screen::width(), engine::Screen::height());
}
bool DeviceInfo::EditorCheckIsIpad() {
    return EditorCheckIsIpad(engine::Screen::width(), engine::Screen::height());
}

bool DeviceInfo::CheckIsIphoneX(std::string_view modelStr) {
    // The iPhone11 prefix already covers the table's iPhone11 entries, so only the two iPhone10
    // models depend on the table. "iPhone11,8" passes here and in CheckIsIphoneXR.
    return std::find(kIphoneXModels.begin(), kIphoneXModels.end(), modelStr) != kIphoneXModels.end() ||
           modelStr.starts_with("iPhone11") || modelStr.starts_with("iPhone12");
}

bool DeviceInfo::CheckIsIphoneXR(std::string_view modelStr) {
    return modelStr == "iPhone11,8";
}

bool DeviceInfo::CheckIsIphone6S(std::string_view modelStr) {
    return modelStr == "iPhone8,1";
}

bool DeviceInfo::CheckIsIpad(std::string_view modelStr) {
    return modelStr.starts_with("iPad");
}

bool DeviceInfo::isiPhoneX() {
    return Logged("是否是iphoneX:", false);
}

bool DeviceInfo::IsIphoneXR() {
    return Logged("是否是iphoneXR:", false);
}

bool DeviceInfo::IsIphone6S() {
    return Logged("是否是iphone6S:", false);
}

const std::string& DeviceInfo::GetUID() {
    // The initialiser runs once even when several threads call at the same time; later calls
    // return the same string.
    static const std::string uid = [] {
        constexpr char kHex[] = "0123456789abcdef";
        std::random_device device;
        std::string id;
        // The remainder picks one hex digit per draw: 35 % 16 = 3 adds '3'.
        for (int i = 0; i < kUidDigits; ++i) id += kHex[device() % 16];
        return id;
    }();
    return uid;
}

}  // namespace game
