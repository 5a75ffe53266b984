/*
 * Checks the settings popup on a bare canvas, without the rest of the lobby. The fixture puts a
 * player id into the account singleton, builds the panel from its prefab and leaves it hidden
 * until a test opens it. Input is tied to animation: the close button works once the popup has
 * finished growing, and a switch refuses presses while its knob slides. The tests therefore move
 * time forward by the panel's own durations between presses.
 */
#include "lobby/shell/SettingPanel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "account/AccountManager.h"
#include "core/state/UIConst.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "tests/lobby/shell/GuideFixture.h"

namespace game {
namespace {

namespace w = engine::widgets;

constexpr const char* kPanel = "Canvas/SettingPanel";
constexpr const char* kBody = "Canvas/SettingPanel/Body/";
constexpr std::int64_t kUid = 9007199254740993;  // past what a double holds exactly

std::string Path(const std::string& child) {
    return kBody + child;
}

class SettingPanelTest : public guidetest::GuideFixture {
protected:
    void SetUp() override {
        GuideFixture::SetUp();
        ::game::LoginData login;
        login.body.user.id = kUid;
        AccountManager::Instance().LoginData = login;
        // The prefab must be registered before it can be instantiated by path. The new object is
        // then renamed, so that the paths above find it, and hidden, so that OpenPanel is what
        // shows it.
        SettingPanel::RegisterPrefab();
        engine::Transform& canvas = w::canvas("Canvas").transform();
        const engine::Ref<engine::SceneObject> object =
            engine::Prefabs::instantiate(SettingPanel::kPrefabPath, &canvas);
        object->setName(SettingPanel::kRootName);
        object->setActive(false);
        panel = object->getComponent<SettingPanel>();
    }
    void TearDown() override {
        AccountManager::Instance().LoginData.reset();
        GuideFixture::TearDown();
    }
    // Waits for both parts of the opening animation plus a small margin, after which the panel
    // takes input.
    void OpenAndWait() {
        panel->OpenPanel();
        ui.advance(UIConst::kPopupGrowSeconds + UIConst::kPopupPunchSeconds + 0.05f);
    }
    float KnobX(const std::string& name) const {
        return ui.find(Path("tog_" + name + "/img_" + name)).transform().localPosition().x;
    }

    engine::Ref<SettingPanel> panel;
};

TEST_F(SettingPanelTest, ShowsThePlayersIdAndEnablesCloseOnceItHasPoppedUp) {
    panel->OpenPanel();
    ui.step();
    // The id is 2^53 + 1. Had it passed through a double on the way to the label, it would end in
    // 992.
    EXPECT_EQ(ui.text(Path("text_id")), "YourID:9007199254740993");
    EXPECT_FALSE(ui.interactable(Path("btn_close")));
    ui.advance(UIConst::kPopupGrowSeconds + UIConst::kPopupPunchSeconds + 0.05f);
    EXPECT_TRUE(ui.interactable(Path("btn_close")));
    std::filesystem::create_directories("/tmp/captures");
    EXPECT_TRUE(ui.capture("/tmp/captures/guide-settings.png"));

    EXPECT_TRUE(ui.press(Path("btn_close")));
    EXPECT_FALSE(ui.isShown(kPanel));
    // Closing disables the button again, so the next opening starts with it off.
    EXPECT_FALSE(ui.interactable(Path("btn_close")));
}

// The names double as path pieces: "sound" leads to tog_sound, the knob img_sound inside it and
// the separate img_soundicon.
TEST_F(SettingPanelTest, EachSwitchSlidesBetweenItsLooksAndCannotBeFlippedWhileItMoves) {
    OpenAndWait();
    struct Switch {
        std::string name;
        std::string iconOn;
        std::string iconOff;
    };
    for (const Switch& s : {Switch{"sound", "Sprite/sound_on", "Sprite/sound_off"},
                            Switch{"music", "Sprite/music_on", "Sprite/music_off"},
                            Switch{"joy", "Sprite/joystick_on", "Sprite/joystick_off"}}) {
        SCOPED_TRACE(s.name);
        const std::string toggle = Path("tog_" + s.name);
        const std::string knob = toggle + "/img_" + s.name;
        const std::string icon = Path("img_" + s.name + "icon");
        EXPECT_EQ(KnobX(s.name), SettingPanel::kKnobOnX);

        // Icon and knob pictures change at once with the tap, while the knob's position follows
        // over kKnobSeconds.
        EXPECT_TRUE(ui.tap(toggle));
        EXPECT_EQ(ui.sprite(icon), s.iconOff);
        EXPECT_EQ(ui.sprite(knob), "Sprite/knob_off");
        EXPECT_FALSE(ui.press(toggle)) << "refused while the knob moves";
        ui.advance(SettingPanel::kKnobSeconds);
        EXPECT_FLOAT_EQ(KnobX(s.name), SettingPanel::kKnobOffX);
        EXPECT_TRUE(ui.interactable(toggle));

        // The second press proves that the switch came back to life after the slide and that both
        // pictures and the position return to where they began.
        EXPECT_TRUE(ui.press(toggle));
        ui.advance(SettingPanel::kKnobSeconds);
        EXPECT_FLOAT_EQ(KnobX(s.name), SettingPanel::kKnobOnX);
        EXPECT_EQ(ui.sprite(icon), s.iconOn);
        EXPECT_EQ(ui.sprite(knob), "Sprite/knob_on");
    }
}

}  // namespace
}  // namespace game
