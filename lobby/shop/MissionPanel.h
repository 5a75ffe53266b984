#pragma once
// Daily and weekly tasks, achievements and the activity boxes. Every state
// comes from the server's task reply; the panel shows it and sends the claims.

#include <array>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lobby/shell/RequestGuard.h"

namespace game {

class AchievementItem;
class MissionItem;

class MissionPanel : public engine::Behaviour {
public:
    static constexpr const char* kPrefabPath = "UI/MissionPanel";
    static constexpr const char* kRootName = "MissionPanel";
    static constexpr int kDaily = 1;
    static constexpr int kWeekly = 2;
    static constexpr int kAchievements = 3;
    static constexpr int kBoxes = 5;
    static constexpr int kRowGap = 7;         // added per row to a group's height
    static constexpr int kContentExtra = 20;  // added to a tab's content height
    // The table rows of the daily and weekly lists (row 10 is not shown).
    static constexpr std::array<int, 10> kDailyKeys = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11};
    static constexpr std::array<int, 6> kWeeklyKeys = {12, 13, 14, 15, 16, 17};

    static void RegisterPrefab();

    engine::Ref<engine::Text> tex_title;
    std::array<engine::Ref<engine::RectTransform>, 3> contents;  // daily, weekly, achievements
    std::array<engine::Ref<engine::SceneObject>, 3> infoTrans;   // the pages
    // [tab][status]: the not done, done and claimed groups.
    std::array<std::array<engine::Ref<engine::RectTransform>, 3>, 3> groups;
    engine::Ref<engine::RectTransform> achPool;
    std::array<engine::Ref<engine::Button>, 3> tabButtons;
    std::array<engine::Ref<engine::SceneObject>, 3> redPoints;
    engine::Ref<engine::Button> btn_close;
    engine::Ref<engine::Button> btn_BGClose;
    std::array<std::array<engine::Ref<engine::Button>, kBoxes>, 2> boxButtons;
    std::array<std::array<engine::Ref<engine::SceneObject>, kBoxes>, 2> boxGlows;
    std::array<engine::Ref<engine::Image>, 2> pointBars;
    std::array<engine::Ref<engine::Text>, 2> medalValues;
    std::array<engine::Ref<engine::Text>, 2> countDowns;
    engine::Ref<engine::SceneObject> showRewardTrans;
    engine::Ref<engine::RectTransform> rewardTrans;
    engine::Ref<engine::Button> btn_closeRewardShow;

    std::vector<engine::Ref<MissionItem>> dailyItems;
    std::vector<engine::Ref<MissionItem>> weeklyItems;
    std::vector<engine::Ref<AchievementItem>> achItems;
    int totalDailyPoint = 0;
    int totalWeeklyPoint = 0;
    std::vector<int> dailyRewardGet;
    std::vector<int> weeklyRewardGet;
    int filledAchievements = 0;

    void OpenPanel();
    void ClosePanel();
    // Refills the rows from the stored task reply.
    void Refresh();
    // A task, achievement or activity box can be claimed.
    bool Test() const;
    void RefreshView();
    void RefreshItem();
    void RefreshPoint(int type);
    engine::RectTransform* GetTrans(int status, int type) const;
    void GoTo(const std::string& id, engine::Button& button);
    void HideAndShow(int tab);
    void RefreshRedPoint(int tab);
    void OnClickBtnGetReward(int index, int type);
    void MoveItem();
    bool DailyActiveBox() const;
    bool WeeklyActiveBox() const;
    // The time to the next local midnight and to the next Monday 00:00, in whole seconds.
    static int SecondsToDailyReset(std::int64_t nowMs);
    static int SecondsToWeeklyReset(std::int64_t nowMs);

protected:
    void start() override;

private:
    void SelectTab(int tab);
    void ShowCountDowns();
    RequestGuard boxGuard_;
};

}  // namespace game
