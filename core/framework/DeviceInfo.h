#pragma once
// Device tests on the screen's pixel size (w x h, portrait) and on model
// names, and the device id the visitor login is built from.

#include <string>
#include <string_view>

namespace game {

class DeviceInfo {
public:
    // The 9:16 reference aspect.
    static constexpr float kReferenceAspect = 0.5625f;

    // w / h is at least 9:16.
    static bool GetScalerMatch(int w, int h);
    // One of the notched Android screens (exact size, portrait order).
    static bool CheckAndroidLiuHai(int w, int h);
    // h / w in whole numbers is below 2: true for 16:9 and squarer screens.
    static bool isIpad(int w, int h);
    static bool EditorCheckIsIphoneX(int w, int h);
    static bool EditorCheckIsIpad(int w, int h);
    // The same for the current screen.
    static bool GetScalerMatch();
    static bool CheckAndroidLiuHai();
    static bool isIpad();
    static bool EditorCheckIsIphoneX();
    static bool EditorCheckIsIpad();

    static bool CheckIsIphoneX(std::string_view modelStr);
    static bool CheckIsIphoneXR(std::string_view modelStr);
    static bool CheckIsIphone6S(std::string_view modelStr);
    static bool CheckIsIpad(std::string_view modelStr);

    // Not an iPhone on this platform: false, logged.
    static bool isiPhoneX();
    static bool IsIphoneXR();
    static bool IsIphone6S();

    // This device's id: random, made once per run. The visitor key is saved
    // on first start, so the id is not needed again, and no hardware id leaves
    // the device.
    static const std::string& GetUID();
};

}  // namespace game
