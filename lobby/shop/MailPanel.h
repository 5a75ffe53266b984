#pragma once
// The mailbox.

#include "engine/scene/Behaviour.h"

namespace game {

class MailPanel : public engine::Behaviour {
public:
    static constexpr const char* kPrefabPath = "UI/MailPanel";
    static constexpr const char* kRootName = "MailPanel";

    static void RegisterPrefab();

    void OpenPanel();
    void ClosePanel();
    // There is mail.
    bool HasNew() const;
};

}  // namespace game
