#pragma once
// Energy: one point back every period while below the cap, spent on chapters
// and energy patrols, bought with gems or a video a few times a day.

#include "server/Session.h"

#include <nlohmann/json.hpp>

namespace game {

class Form;

class EnergyRules {
public:
    // Adds the points the running period has earned since the timer.
    static void recover(Session& session);
    // Takes energy and starts the recovery timer when it falls below the cap.
    static void spend(Session& session, int amount);
    static void refreshDay(Session& session);

    static nlohmann::json recoverEnergy(Session& session, const Form& form);
    static nlohmann::json getPurchaseEnergyData(Session& session, const Form& form);
    static nlohmann::json purchaseEnergy(Session& session, const Form& form);

    // The true energy, so that a refused recovery changes nothing.
    static nlohmann::json currentEnergy(Session* session, const Form& form);
};

}  // namespace game
