#pragma once
// A chapter reward box's popup: the box's rewards and a claim button. Kept
// for the box bar's rules; the bar opens the reward preview instead.

#include <vector>

#include "core/state/ItemData.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "lobby/shell/RequestGuard.h"

namespace game {

class RwardItem;

class ChapterPanel : public engine::Behaviour {
public:
    static constexpr const char* kPrefabPath = "UI/ChapterPanel";
    static constexpr const char* kRootName = "ChapterPanel";

    static void RegisterPrefab();

    engine::Ref<engine::Button> Btn_close;
    engine::Ref<engine::Button> Btn_get;
    engine::Ref<engine::RectTransform> root;
    std::vector<engine::Ref<RwardItem>> rwardItems;
    int openlevel = 0;
    int openBox = 0;
    ItemData openItemData;

    void OpenPanel(int levelId, int boxIndex);
    void ClosePanel();
    void GetRward();

protected:
    void start() override;

private:
    RequestGuard claim_;
};

}  // namespace game
