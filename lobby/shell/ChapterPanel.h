#pragma once
// A chapter reward box's preview and claim.

#include "engine/scene/Behaviour.h"

namespace game {

class ChapterPanel : public engine::Behaviour {
public:
    static constexpr const char* kPrefabPath = "UI/ChapterPanel";
    static constexpr const char* kRootName = "ChapterPanel";

    static void RegisterPrefab();

    void OpenPanel(int levelId, int boxIndex);
    void ClosePanel();
    void GetRward();
};

}  // namespace game
