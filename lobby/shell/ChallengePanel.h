/*
 * Declares the dialog's component, whose widget refs are filled by the prefab builder and then
 * driven by its own methods. Per-level data lies in parallel containers where index 0 is level 1,
 * while the methods taking n count from 1. The public button events forward to PlayLevel or
 * SweepLevel with a fixed level.
 */
#pragma once
// The gold challenge dialog: three levels to play or sweep, each costing one
// of the day's attempts that the server counts.

#include <array>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/shell/RequestGuard.h"

namespace game {

class ChallengePanel : public engine::Behaviour {
public:
    static constexpr const char* kPrefabPath = "UI/ChallengePanel";
    static constexpr const char* kRootName = "ChallengePanel";
    static constexpr int kLevels = 3;
    // static_level_data rows of the three levels are this plus 1 to 3.
    static constexpr int kFirstRowBefore = 10;

    static void RegisterPrefab();

    engine::Ref<engine::Button> btn_close;
    std::array<engine::Ref<engine::Button>, kLevels> btn_challenge;
    std::array<engine::Ref<engine::Button>, kLevels> btn_sweep;
    std::array<engine::Ref<engine::Image>, kLevels> levelMaterial;
    std::array<engine::Ref<engine::Image>, kLevels> lockIcon;
    engine::Ref<engine::Text> tex_chance;
    int level1OrderId = 0;
    int level2OrderId = 0;
    int level3OrderId = 0;
    // 1 marks an available level, 0 a locked one; OpenPanel rewrites it on each opening.
    std::vector<int> levelIsLock = std::vector<int>(kLevels);
    // On an available level, 1 shows the sweep button and other values hide it.
    std::vector<int> levelSweep = std::vector<int>(kLevels);

    void OpenPanel();
    void ClosePanel();
    void Lock(const std::vector<int>& isLock, const std::vector<int>& isSweep);
    void RefreshView();
    void btnChallengeLevel1Event() { PlayLevel(1); }
    void btnChallengeLevel2Event() { PlayLevel(2); }
    void btnChallengeLevel3Event() { PlayLevel(3); }
    void btnSweepLevel1Event() { SweepLevel(1); }
    void btnSweepLevel2Event() { SweepLevel(2); }
    void btnSweepLevel3Event() { SweepLevel(3); }

protected:
    void start() override;

private:
    void PlayLevel(int n);
    void SweepLevel(int n);
    static int LevelId(int n);

    // Shared by play and sweep, so both actions ask the same guard before sending.
    RequestGuard request_;
    // Set once a level start is answered; from then on both actions return early.
    bool leaving_ = false;
};

}  // namespace game
