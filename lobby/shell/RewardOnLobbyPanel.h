#pragma once
// The rewards popup: the icons of what was just received in rows of five,
// revealed one after another; the first press skips the reveal, the next one
// closes and flies coins, gems and experience to the top bar.

#include <functional>
#include <vector>

#include "protocol/Reward.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

class RewardOnLobbyPanel : public engine::Behaviour {
public:
    static constexpr const char* kPrefabPath = "UI/RewardOnLobbyPanel";
    static constexpr const char* kRootName = "RewardOnLobbyPanel";
    static constexpr const char* kCloseName = "Btn_close";
    static constexpr const char* kBgName = "BG";
    static constexpr const char* kRootListName = "Root";

    static void RegisterPrefab();

    engine::Ref<engine::Button> Btn_close;
    engine::Ref<engine::Image> BG;
    engine::Ref<engine::RectTransform> Root;
    bool haveCoin = false;
    bool haveGem = false;
    bool haveXp = false;
    bool isSkip = false;
    bool Finish = false;
    std::function<void()> CloseCall;

    void OpenPanel(const Reward& reward, bool buy);
    // Also closes the patrol panel first.
    void OpenPanel(const Reward& reward);
    // Refunds and merge results; closeCall runs after every press of the close button.
    void OpenPanel(const std::vector<Backpack>& backpack, int gold, std::function<void()> closeCall);
    void ClosePanel();
    void reSet();
    // reward may be null.
    void setType(const Reward* reward, int gold);

protected:
    void start() override;

private:
    // Pops the body up, shows the popup, fills the list and starts the reveal.
    void Open(const std::function<void(engine::Transform&)>& fill);
    // Root and BG heights for the rows of icons.
    void FitToRows();
    engine::Routine Reveal();
    void FlyRewardsHome() const;
};

}  // namespace game
