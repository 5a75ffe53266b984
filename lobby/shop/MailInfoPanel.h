#pragma once
// One mail with its attachment.

#include "engine/scene/Behaviour.h"

namespace game {

class MailInfoPanel : public engine::Behaviour {
public:
    static constexpr const char* kPrefabPath = "UI/MailInfoPanel";
    static constexpr const char* kRootName = "MailInfoPanel";

    static void RegisterPrefab();

    void ClosePanel();
};

}  // namespace game
