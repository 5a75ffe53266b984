/*
 * Checks how screen sizes and model names are sorted into device classes, what the checks for the
 * running device answer and log, and that the device id is stable. The first two tests are tables
 * of inputs with the expected answer of every check, so a changed rule shows up in each class it
 * touches.
 */
#include "core/framework/DeviceInfo.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"

namespace game {
namespace {

TEST(DeviceInfoTest, ScreenSizes) {
    struct Case {
        int w, h;
        bool scalerMatch, notched, ipad, iphoneX, editorIpad;
    };
    // Orientation matters to some checks: 1440x2960 counts as notched, while 2960x1440 counts as
    // an iPad shape instead. 1080x2160, exactly 2 to 1, belongs to no class. 1125x2436 is almost
    // the same shape as 1080x2340 but is an iPhone X and not a notched Android. A size of 0x0 must
    // answer false everywhere.
    const std::vector<Case> cases{
        {1080, 1920, true, false, true, false, false},   {720, 1280, true, false, true, false, false},
        {1080, 2160, false, false, false, false, false}, {1080, 2280, false, true, false, false, false},
        {1080, 2340, false, true, false, false, false},  {1440, 3040, false, true, false, false, false},
        {2960, 1440, true, false, true, false, false},   {1440, 2960, false, true, false, false, false},
        {1125, 2436, false, false, false, true, false},  {1170, 2532, false, false, false, true, false},
        {1536, 2048, true, false, true, false, true},    {2048, 1536, true, false, true, false, true},
        {1668, 2224, true, false, true, false, true},    {0, 0, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_EQ(DeviceInfo::GetScalerMatch(c.w, c.h), c.scalerMatch);
        EXPECT_EQ(DeviceInfo::CheckAndroidLiuHai(c.w, c.h), c.notched);
        EXPECT_EQ(DeviceInfo::isIpad(c.w, c.h), c.ipad);
        EXPECT_EQ(DeviceInfo::EditorCheckIsIphoneX(c.w, c.h), c.iphoneX);
        EXPECT_EQ(DeviceInfo::EditorCheckIsIpad(c.w, c.h), c.editorIpad);
    }
}

TEST(DeviceInfoTest, ModelNames) {
    struct Case {
        const char* model;
        bool x, xr, s6, ipad;
    };
    // An XR, "iPhone11,8", counts as an iPhone X too, so code that treats them differently must
    // ask for XR first. "iPhone13,1" is no longer in the X group, and the lower-case "ipad" shows
    // that case matters.
    const std::vector<Case> cases{
        {"iPhone10,3", true, false, false, false},  {"iPhone10,6", true, false, false, false},
        {"iPhone10,1", false, false, false, false}, {"iPhone11,8", true, true, false, false},
        {"iPhone11,1", true, false, false, false},  {"iPhone12,5", true, false, false, false},
        {"iPhone13,1", false, false, false, false}, {"iPhone8,1", false, false, true, false},
        {"iPad7,5", false, false, false, true},     {"ipad", false, false, false, false},
        {"", false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        EXPECT_EQ(DeviceInfo::CheckIsIphoneX(c.model), c.x);
        EXPECT_EQ(DeviceInfo::CheckIsIphoneXR(c.model), c.xr);
        EXPECT_EQ(DeviceInfo::CheckIsIphone6S(c.model), c.s6);
        EXPECT_EQ(DeviceInfo::CheckIsIpad(c.model), c.ipad);
    }
}

TEST(DeviceInfoTest, PhoneChecksAreFalseAndLogged) {
    // Has to exist before the checks run, since they write their messages during the call.
    engine::LogCapture log;
    EXPECT_FALSE(DeviceInfo::isiPhoneX());
    EXPECT_FALSE(DeviceInfo::IsIphoneXR());
    EXPECT_FALSE(DeviceInfo::IsIphone6S());
    EXPECT_TRUE(log.contains("是否是iphoneX:False"));
    EXPECT_TRUE(log.contains("是否是iphoneXR:False"));
}

TEST(DeviceInfoTest, TheDeviceIdStaysTheSame) {
    const std::string& uid = DeviceInfo::GetUID();
    // The id is 32 characters, and the search below finds none outside lower-case hex digits.
    EXPECT_EQ(uid.size(), 32u);
    EXPECT_EQ(DeviceInfo::GetUID(), uid);
    EXPECT_EQ(uid.find_first_not_of("0123456789abcdef"), std::string::npos);
}

}  // namespace
}  // namespace game
