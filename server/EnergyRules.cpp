/*
 * Works out energy from a stored count and a start time whenever recover runs, so no background
 * job is needed. A timer of 0 means that no recovery period is running. Spending starts the timer
 * and reaching the cap clears it. The replies only read the stored values, so they are current
 * only when recover has run earlier in the request.
 */
#include "server/EnergyRules.h"

#include "protocol/ReplyRecords.h"
#include "server/EmptyBody.h"
#include "server/Form.h"
#include "server/Refusal.h"
#include "server/RuleConstants.h"

#include <algorithm>

namespace game {

void EnergyRules::recover(Session& session) {
    Account& account = session.account();
    const int cap = session.tables().limit(kConfigEnergyCap);
    const std::int64_t period = session.tables().energyPeriodMs();
    // Energy already above the cap is kept, not cut down. Stopping on a period of 0 or less also
    // guards the division below.
    if (account.energy >= cap || period <= 0) {
        account.energyTimer = 0;
        return;
    }
    // A timer that is unset or lies in the future, as after the clock was set back, starts again
    // from now and earns nothing yet.
    if (account.energyTimer <= 0 || account.energyTimer > session.now()) {
        account.energyTimer = session.now();
        return;
    }
    const std::int64_t periods = (session.now() - account.energyTimer) / period;
    if (periods <= 0) return;
    account.energy = std::min<std::int64_t>(cap, account.energy + periods);
    // The timer moves by whole periods so that the remainder is not lost: with a period of 600 ms
    // and 1500 ms gone, 2 points are added, the timer moves 1200 ms and 300 ms count towards the
    // next point.
    account.energyTimer = account.energy >= cap ? 0 : account.energyTimer + periods * period;
}

void EnergyRules::spend(Session& session, int amount) {
    Account& account = session.account();
    require(account.energy >= amount, RefusalCode::NotEnough, "not enough energy");
    const int cap = session.tables().limit(kConfigEnergyCap);
    const bool wasFull = account.energy >= cap;
    account.energy -= amount;
    // A running timer is left alone, because restarting it on each spend would throw away the part
    // of a period already waited.
    if (account.energy < cap && (wasFull || account.energyTimer == 0)) account.energyTimer = session.now();
}

void EnergyRules::refreshDay(Session& session) {
    session.account().energyAdsLeft = session.tables().limit(kConfigEnergyVideoBuys);
    session.account().energyGemsLeft = session.tables().limit(kConfigEnergyGemBuys);
}

nlohmann::json EnergyRules::recoverEnergy(Session& session, const Form& form) {
    return currentEnergy(&session, form);
}

nlohmann::json EnergyRules::currentEnergy(Session* session, const Form&) {
    recoverEnergyBody body;
    if (session) {
        body.energyTimer = session->account().energyTimer;
        body.energy = static_cast<int>(session->account().energy);
    }
    return body;
}

nlohmann::json EnergyRules::getPurchaseEnergyData(Session& session, const Form&) {
    PurchaseEnergyBody body;
    body.purchaseEnergy.watchAds = static_cast<int>(session.account().energyAdsLeft);
    body.purchaseEnergy.currencyPay = static_cast<int>(session.account().energyGemsLeft);
    return body;
}

nlohmann::json EnergyRules::purchaseEnergy(Session& session, const Form& form) {
    Account& account = session.account();
    const auto pay = static_cast<PayType>(form.integer("payType"));
    const ServerTables& tables = session.tables();
    if (pay == PayType::Video) {
        const std::optional<int> gain = tables.configInt(kConfigEnergyPerVideo);
        require(gain.has_value(), RefusalCode::NotAvailable, "no energy is sold for videos");
        require(account.energyAdsLeft > 0, RefusalCode::NotAvailable, "no video purchases left today");
        --account.energyAdsLeft;
        addCapped(account.energy, *gain);
    } else if (pay == PayType::Gems) {
        const std::optional<int> gain = tables.configInt(kConfigEnergyPerGemBuy);
        const std::optional<int> price = tables.configInt(kConfigEnergyGemPrice);
        require(gain && price, RefusalCode::NotAvailable, "no energy is sold for gems");
        require(account.energyGemsLeft > 0, RefusalCode::NotAvailable, "no gem purchases left today");
        require(account.diamond >= *price, RefusalCode::NotEnough, "not enough gems");
        --account.energyGemsLeft;
        account.diamond -= *price;
        addCapped(account.energy, *gain);
    } else {
        throw Refusal(RefusalCode::BadRequest, "energy is bought with a video or gems");
    }
    // Below the cap the timer keeps running, so a purchase does not cost the progress towards the
    // next point.
    if (account.energy >= tables.limit(kConfigEnergyCap)) account.energyTimer = 0;
    session.count(Activity::EnergyBought, 1);
    return EmptyBody{};
}

}  // namespace game
