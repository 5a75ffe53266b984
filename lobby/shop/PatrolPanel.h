#pragma once
// The patrol panel: the reached chapter's idle rates, the time patrolled and
// the income the server has gathered since, and its claim. New players are
// shown a fixed first income that the patrol tutorial grants.

#include <utility>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lobby/shell/RequestGuard.h"

namespace game {

struct Patrol;
struct static_award_level;

class PatrolPanel : public engine::Behaviour {
public:
    static constexpr const char* kPrefabPath = "UI/PatrolPanel";
    static constexpr const char* kRootName = "PatrolPanel";
    static constexpr const char* kGuide = "guide_patrol";
    // The first income the tutorial shows and grants.
    static constexpr int kGuideGold = 2500;
    static constexpr int kGuideExp = 1000;
    // The time patrolled is shown up to 16 hours.
    static constexpr int kMaxShownSeconds = 57600;

    static void RegisterPrefab();

    engine::Ref<engine::Text> text_level;
    engine::Ref<engine::Text> text_levelName;
    engine::Ref<engine::Text> text_patrolTime;
    engine::Ref<engine::Text> text_coinTimeSpeed;
    engine::Ref<engine::Text> text_xpTimeSpeed;
    engine::Ref<engine::Text> text_maxTime;
    engine::Ref<engine::RectTransform> trans_content;
    engine::Ref<engine::Button> btn_quickPatrol;
    engine::Ref<engine::Button> btn_get;
    engine::Ref<engine::Button> btn_close;

    void OpenPanel();
    void ClosePanel();

    // (item id, amount) of a patrol income in icon order, zero amounts left out.
    using Amounts = std::vector<std::pair<int, int>>;
    static Amounts IncomeIcons(const Patrol& patrol);
    // What `minutes` of patrol earn at `rates` (drops by whole intervals).
    static Patrol IncomeOf(const static_award_level& rates, int minutes);
    // One reward icon per entry under `parent`, laid out in a row.
    static void FillIcons(engine::Transform& parent, const Amounts& icons);
    static bool GuideDone();

protected:
    void start() override;

private:
    void ShowPatrolData();
    void OnClickGet();
    void OnClickQuickPatrol();

    RequestGuard claimGuard_;
};

}  // namespace game
