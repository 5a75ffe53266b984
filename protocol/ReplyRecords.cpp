/*
 * Turns the text of a server reply into a typed record and a record back into JSON text.
 * ParseReply tries the streaming fast reader first and, if that declines, parses the same text
 * into a JSON tree through ParseFull, which is where faults become a ReplyReadError. WriteReply
 * has a single path, through a tree. The field-by-field work is left to each record's own JSON
 * functions. Both templates are defined here and not in a header, so the rest of the program can
 * use them just for the types instantiated below.
 */
#include "protocol/ReplyRecords.h"

#include "protocol/ReplyJson.h"

namespace game {

namespace {

// Through a JSON tree: every text, every fault named with its location.
template <class T>
T ParseFull(std::string_view text) {
    // With exceptions off, malformed text comes back as a discarded value instead of the library's
    // own exception, so callers meet ReplyReadError here as well.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    // No tree exists yet, so there is no location to give. An empty location makes the message
    // just "not JSON"; a location "body" with the problem "missing" would read "body: missing".
    if (j.is_discarded()) throw ReplyReadError("", "not JSON");
    replyjson::RequireObject(j);
    T record;
    // This unqualified call is resolved by argument type when the template is instantiated, so T
    // needs a from_json overload in its own namespace, as GAME_REPLY_JSON_DECLARE provides.
    from_json(j, record);
    return record;
}

}  // namespace

// The text must be one whole reply, since both readers start from its first character.
template <class T>
T ParseReply(std::string_view text) {
    // The server's replies are plain and go the fast way; whatever the fast
    // reader leaves is read again from the start by the full reader.
    T record;
    // When TryRead returns false, whatever it put in this record is dropped: ParseFull fills a new
    // one, so a half-finished fast read cannot mix with the full one.
    if (replyjson::ReplyFastReader(text).TryRead(record)) return record;
    return ParseFull<T>(text);
}

// The output is compact, because dump() without arguments adds no line breaks or indentation. It
// throws the library's own type_error, not ReplyReadError, if a string in the record is not valid
// UTF-8.
template <class T>
std::string WriteReply(const T& record) {
    nlohmann::json j;
    to_json(j, record);
    return j.dump();
}

// Each record that callers parse or write needs its pair of lines here. Leaving one out still
// compiles at the call, but fails at link time.
template LoginData ParseReply<LoginData>(std::string_view);
template std::string WriteReply<LoginData>(const LoginData&);
template StartGameData ParseReply<StartGameData>(std::string_view);
template std::string WriteReply<StartGameData>(const StartGameData&);
template LevelClearingData ParseReply<LevelClearingData>(std::string_view);
template std::string WriteReply<LevelClearingData>(const LevelClearingData&);
template ReceiveLevelAwardData ParseReply<ReceiveLevelAwardData>(std::string_view);
template std::string WriteReply<ReceiveLevelAwardData>(const ReceiveLevelAwardData&);
template PatrolData ParseReply<PatrolData>(std::string_view);
template std::string WriteReply<PatrolData>(const PatrolData&);
template ReceivePatrolData ParseReply<ReceivePatrolData>(std::string_view);
template std::string WriteReply<ReceivePatrolData>(const ReceivePatrolData&);
template ReceiveQuickPatrolData ParseReply<ReceiveQuickPatrolData>(std::string_view);
template std::string WriteReply<ReceiveQuickPatrolData>(const ReceiveQuickPatrolData&);
template ItemUpgradeData ParseReply<ItemUpgradeData>(std::string_view);
template std::string WriteReply<ItemUpgradeData>(const ItemUpgradeData&);
template StoreData ParseReply<StoreData>(std::string_view);
template std::string WriteReply<StoreData>(const StoreData&);
template SupplyData ParseReply<SupplyData>(std::string_view);
template std::string WriteReply<SupplyData>(const SupplyData&);
template BuyGoldData ParseReply<BuyGoldData>(std::string_view);
template std::string WriteReply<BuyGoldData>(const BuyGoldData&);
template RecoverEnergyData ParseReply<RecoverEnergyData>(std::string_view);
template std::string WriteReply<RecoverEnergyData>(const RecoverEnergyData&);
template ComplexData ParseReply<ComplexData>(std::string_view);
template std::string WriteReply<ComplexData>(const ComplexData&);
template SignInData ParseReply<SignInData>(std::string_view);
template std::string WriteReply<SignInData>(const SignInData&);
template ReceiveSignInData ParseReply<ReceiveSignInData>(std::string_view);
template std::string WriteReply<ReceiveSignInData>(const ReceiveSignInData&);
template ReceiveCumulativeSignInData ParseReply<ReceiveCumulativeSignInData>(std::string_view);
template std::string WriteReply<ReceiveCumulativeSignInData>(const ReceiveCumulativeSignInData&);
template BuyRandomItemData ParseReply<BuyRandomItemData>(std::string_view);
template std::string WriteReply<BuyRandomItemData>(const BuyRandomItemData&);
template BuyGiftData ParseReply<BuyGiftData>(std::string_view);
template std::string WriteReply<BuyGiftData>(const BuyGiftData&);
template BuyDiamondData ParseReply<BuyDiamondData>(std::string_view);
template std::string WriteReply<BuyDiamondData>(const BuyDiamondData&);
template GrowthFundData ParseReply<GrowthFundData>(std::string_view);
template std::string WriteReply<GrowthFundData>(const GrowthFundData&);
template GrowthFundAwardData ParseReply<GrowthFundAwardData>(std::string_view);
template std::string WriteReply<GrowthFundAwardData>(const GrowthFundAwardData&);
template TaskData ParseReply<TaskData>(std::string_view);
template std::string WriteReply<TaskData>(const TaskData&);
template GetTaskAwardData ParseReply<GetTaskAwardData>(std::string_view);
template std::string WriteReply<GetTaskAwardData>(const GetTaskAwardData&);
template GetActiveAwardData ParseReply<GetActiveAwardData>(std::string_view);
template std::string WriteReply<GetActiveAwardData>(const GetActiveAwardData&);
template ChallengeData ParseReply<ChallengeData>(std::string_view);
template std::string WriteReply<ChallengeData>(const ChallengeData&);
template SweepGoldLevelData ParseReply<SweepGoldLevelData>(std::string_view);
template std::string WriteReply<SweepGoldLevelData>(const SweepGoldLevelData&);
template NoviceGuideData ParseReply<NoviceGuideData>(std::string_view);
template std::string WriteReply<NoviceGuideData>(const NoviceGuideData&);
template NoviceGuideRewardData ParseReply<NoviceGuideRewardData>(std::string_view);
template std::string WriteReply<NoviceGuideRewardData>(const NoviceGuideRewardData&);
template PurchaseEnergyData ParseReply<PurchaseEnergyData>(std::string_view);
template std::string WriteReply<PurchaseEnergyData>(const PurchaseEnergyData&);
template MailData ParseReply<MailData>(std::string_view);
template std::string WriteReply<MailData>(const MailData&);
template LevelUpRewardData ParseReply<LevelUpRewardData>(std::string_view);
template std::string WriteReply<LevelUpRewardData>(const LevelUpRewardData&);
// Reward and Backpack have no header of their own. They are instantiated so that they can also be
// read and written alone, outside a reply.
template Reward ParseReply<Reward>(std::string_view);
template std::string WriteReply<Reward>(const Reward&);
template Backpack ParseReply<Backpack>(std::string_view);
template std::string WriteReply<Backpack>(const Backpack&);
template LevelData ParseReply<LevelData>(std::string_view);
template std::string WriteReply<LevelData>(const LevelData&);

}  // namespace game
