/*
 * Runs the treasure wheel: it gathers the weapons that can still be won, spreads them over the
 * wheel's slots, spins, grants the winners and reveals them as cards. Control passes from
 * OpenRewardPanel to the spin button, Spin, OnWheelStopped, openAward, FillCard and RevealCards,
 * and ends with OnClickExit. The steps share finalList, the keys on the wheel, rewardIndexs, the
 * slots under the pointers, and resultNum, the number of prizes. A key is a weapon id plus A for
 * the normal or B for the evolved form. The time scale is 0 throughout, so tweens and timers use
 * real time.
 */
#include "battle/ui/RewardPanel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "battle/services/IBattleHeroManager.h"
#include "battle/ui/BattleTexts.h"
#include "battle/ui/CardItem.h"
#include "battle/ui/LvupController.h"
#include "battle/ui/PanelWidgets.h"
#include "battle/ui/UIManager.h"
#include "core/audio/SoundManager.h"
#include "core/common/GameDebug.h"
#include "core/common/VaskAlgo.h"
#include "core/data/BattleTables.h"
#include "core/state/GlabolData.h"
#include "engine/scene/Prefabs.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"

namespace game {
namespace {

using namespace panels;
using Face = CardFace;
constexpr engine::Vec2 kCardSize = Face::kSize;
constexpr engine::Vec2 kGlowGrow = Face::kGlowGrow;
namespace w = engine::widgets;

// Layout, in canvas units of the portrait 1080 x 1920 canvas (centre 0, 0).
constexpr int kCanvasOrder = 11;
constexpr engine::Vec2 kTitlePosition{0, 760};
constexpr int kTitleFont = 104;
constexpr engine::Vec2 kWheelPosition{0, 140};
constexpr engine::Vec2 kWheelSize{900, 900};
constexpr engine::Color kWheelColor{0.16f, 0.20f, 0.34f, 1};
constexpr engine::Color kRimColor{1.0f, 0.84f, 0.31f, 0.9f};
constexpr float kSlotRadius = 330;
constexpr engine::Vec2 kSlotSize{150, 150};
constexpr float kPointerRadius = 470;
constexpr engine::Vec2 kPointerSize{70, 70};
constexpr engine::Vec2 kHighlightSize{180, 180};
constexpr engine::Color kHighlight{1.0f, 0.84f, 0.31f, 1};
constexpr engine::Vec2 kHubSize{200, 200};
constexpr engine::Vec2 kSpinPosition{0, -560};
constexpr engine::Vec2 kSpinSize{520, 160};
constexpr int kButtonFont = 60;
// Card i is centred at 480 - 370 * i: 480, 110 and -260 for three cards.
constexpr float kCardTopY = 480;
constexpr float kCardGap = 370;
constexpr engine::Vec2 kSparkleSize{90, 90};
constexpr engine::Vec2 kExitPosition{0, -760};
constexpr engine::Vec2 kExitSize{460, 150};

constexpr const char* kCardBackground = "Sprite/BG";
constexpr const char* kSparkle = "Fx/FX_RZ_TY_ZB_random_Chip";
constexpr const char* kTimerReveal = "RevealCard";
constexpr const char* kTimerAward = "openAward";

void PlaySound(int id) {
    if (auto* sound = SoundManager::Instance()) sound->PlaySE(id);
}

void PlayMusic(int id) {
    if (auto* sound = SoundManager::Instance()) sound->PlayBGM(id);
}

// The fight goes on, unless a card choice waits under the wheel.
void Resume() {
    // The UI manager decides whether the fight may really go on. The time scale is set directly
    // just when there is no manager, since it would otherwise stay at 0.
    if (auto* ui = UIManager::Instance()) {
        ui->ResumeFight();
    } else {
        engine::Time::setTimeScale(GlabolData::GameTimeScale);
    }
}

// Looks at the first letter alone, so it accepts a plain id as well as a key with its A or B at
// the end. The empty test guards front().
bool IsWeapon(const std::string& id) {
    return !id.empty() && (id.front() == 'W' || id.front() == 'J');
}

// Clockwise from the top, as the slots sit on the wheel at rest.
engine::Vec2 OnCircle(int slot, float radius) {
    // Sine gives x and cosine gives y, so slot 0 is at the top and higher slots follow clockwise.
    // With ten slots, slot 3 is at 108 degrees, and radius 330 puts it at about (314, -102).
    const float a = static_cast<float>(slot) * 2 * std::numbers::pi_v<float> / RewardPanel::kSlots;
    return {std::sin(a) * radius, std::cos(a) * radius};
}

engine::SceneObject& Child(engine::SceneObject& parent, const std::string& name, engine::Vec2 at,
                           engine::Vec2 size) {
    return w::object(name, parent.transform(), at, size);
}

// Builds one hidden result card. The object names are part of the contract: FillCard, RevealCard
// and Sparkle reach the stars, glow and sparkles through paths such as bg/Stars/Star1/Fill, so a
// renamed or moved child would silently no longer be found.
void BuildCard(RewardPanel& panel, int i, engine::Transform& page) {
    const auto k = static_cast<std::size_t>(i);
    engine::SceneObject& card = w::object("RewardItem" + std::to_string(i), page,
                                          {0, kCardTopY - kCardGap * static_cast<float>(i)}, kCardSize);
    engine::Image& glow = Decor(w::image("FX_Glow2", card.transform(), {}, kCardSize + kGlowGrow, kGold));
    engine::Image& bg =
        Decor(w::image("bg", card.transform(), {}, kCardSize, engine::Color::white(), "Sprite/BG0"));
    // The glow belongs to "bg" so that it pops with it.
    glow.transform().setParent(&bg.transform(), true);
    // Placed before the other children of bg, so that it comes ahead of the icon, texts and stars
    // added next.
    glow.transform().setAsFirstSibling();
    glow.sceneObject().setActive(false);
    engine::Transform& b = bg.transform();
    panel.rewardBGs[k] = &bg;
    const CardFace face = CardFace::Build(b, "Info");
    panel.rewardIcons[k] = face.icon;
    panel.rewardNames[k] = face.name;
    panel.rewardInfos[k] = face.desc;
    engine::SceneObject& stars =
        Child(bg.sceneObject(), "Stars", {0, Face::kStarsY}, {Face::kStarStep * 5, Face::kStarSize.y});
    // Each star is an empty picture with a Fill child on top, and the sparkle hangs below Fill.
    // Hiding Fill therefore also hides the sparkle of a star not yet earned.
    for (int s = 0; s < CardItem::kTopStars; ++s) {
        const float x = Face::kStarsLeft + Face::kStarStep * static_cast<float>(s);
        engine::Image& star = Decor(w::image("Star" + std::to_string(s + 1), stars.transform(), {x, 0},
                                             Face::kStarSize, engine::Color::white(), "Sprite/star_empty"));
        engine::Image& fill = Decor(
            w::image("Fill", star.transform(), {}, Face::kStarSize, engine::Color::white(), "Sprite/star"));
        Decor(w::image("FX_xing", fill.transform(), {}, kSparkleSize, engine::Color::white(), kSparkle))
            .sceneObject()
            .setActive(false);
    }
    // Takes the place of the star row on an evolved card. It repeats the Star/Fill/FX_xing
    // nesting, so its sparkle is reached in the same way.
    engine::SceneObject& six =
        Child(bg.sceneObject(), "SixStar", {Face::kStarsLeft, Face::kStarsY}, kSparkleSize);
    engine::SceneObject& sixStar = Child(six, "Star", {}, kSparkleSize);
    engine::Image& sixFill =
        Decor(w::image("Fill", sixStar.transform(), {}, kSparkleSize, engine::Color::white(), "Sprite/star"));
    Decor(w::image("FX_xing", sixFill.transform(), {}, kSparkleSize + kGlowGrow, engine::Color::white(),
                   kSparkle))
        .sceneObject()
        .setActive(false);
    six.setActive(false);
    card.setActive(false);
    panel.rewardItems[k] = &card;
}

// Splits the wheel into a turning and a standing part. Slot frames and icons are children of
// routTrans and turn with it; pointers, highlights and effects belong to the page and stay where
// they are.
void BuildWheel(RewardPanel& panel, engine::Transform& page) {
    engine::Image& rim =
        Decor(w::image("Rim", page, kWheelPosition, kWheelSize + kGlowGrow, kRimColor, "Fx/FX_Range_2"));
    engine::Image& wheel =
        Decor(w::image("routTrans", page, kWheelPosition, kWheelSize, kWheelColor, "Fx/FX_Range_1"));
    panel.routTrans = &wheel.transform();
    for (int s = 0; s < RewardPanel::kSlots; ++s) {
        engine::Image& frame = Decor(w::image("Slot" + std::to_string(s), wheel.transform(),
                                              OnCircle(s, kSlotRadius), kSlotSize, kSlotColor));
        panel.rewardIconImages[static_cast<std::size_t>(s)] =
            &Decor(w::image("icon", frame.transform(), {}, kSlotSize, engine::Color::white()));
    }
    // Attached to the rim and not to the wheel, so the spin does not turn it.
    panel.fx_turnTable =
        &Decor(w::image("fx_turnTable", rim.transform(), {}, kHubSize, kGold, "Fx/FX_RZ_TY_ZB_random"))
             .sceneObject();
    panel.fx_turnTable->setActive(false);
    // The pointers stand still around the wheel, over the slots 0, 3 and 7 at rest.
    for (int p = 0; p < RewardPanel::kMaxRewards; ++p) {
        const auto k = static_cast<std::size_t>(p);
        const int slot = RewardPanel::kPointerSlots[k];
        const engine::Vec2 at = OnCircle(slot, kSlotRadius);
        // Marks a place on the page, not a wheel slot. After a spin another slot lies under it,
        // which is the one that rewardIndexs names.
        engine::Image& highlight = Decor(w::image("reward" + std::to_string(p), page, kWheelPosition + at,
                                                  kHighlightSize, kHighlight, "Fx/FX_Range_2"));
        highlight.sceneObject().setActive(false);
        panel.reward[k] = &highlight.sceneObject();
        engine::Image& fx =
            Decor(w::image("fx_reward" + std::to_string(p), page, kWheelPosition + at, kHighlightSize,
                           engine::Color::white(), "Fx/FX_RZ_TY_ZB_random_Chip"));
        fx.sceneObject().setActive(false);
        panel.fx_reward[k] = &fx.sceneObject();
        // Slot 0 turns the upward arrow by 180 degrees, so it points down to the centre; slot 3
        // gets 180 - 108 = 72. The fixed 36 degrees per slot match a wheel of ten slots and must
        // change along with kSlots.
        engine::Image& pointer = Decor(w::image("Pointer" + std::to_string(p), page,
                                                kWheelPosition + OnCircle(slot, kPointerRadius), kPointerSize,
                                                kGold, "Sprite/arrow_up"));
        // Pointing at the wheel's centre.
        pointer.transform().setLocalEulerAngles({0, 0, 180 - 36.0f * static_cast<float>(slot)});
    }
}

// Makes two full-screen pages below one root, the wheel and the results. Both pages and the root
// start inactive; OpenRewardPanel switches on the wheel page and openAward swaps it for the
// results.
engine::SceneObject& Build(engine::Transform* parent) {
    engine::SceneObject& root = PanelRoot(RewardPanel::kRootName, parent, kCanvasOrder);
    auto& panel = root.addComponent<RewardPanel>();
    engine::SceneObject& spin = w::fullScreen("spinGO", root.transform());
    panel.spinGO = &spin;
    Label(w::text("Title", spin.transform(), kTitlePosition, {1000, 130}, BattleTexts::Get("ui_treasure"),
                  kTitleFont, engine::TextAnchor::MiddleCenter, kGold));
    BuildWheel(panel, spin.transform());
    engine::SceneObject& holder = w::object("btnGO", spin.transform(), kSpinPosition, kSpinSize);
    panel.btnGO = &holder;
    engine::Button& spinButton = LabelledButton("btnSpin", holder.transform(), {}, kSpinSize, kGreenButton,
                                                BattleTexts::Get("ui_spin"), kButtonFont);
    panel.btnSpin = &spinButton.sceneObject();

    engine::SceneObject& result = w::fullScreen("rewardGO", root.transform());
    panel.rewardGO = &result;
    Label(w::text("Title", result.transform(), kTitlePosition, {1000, 130}, BattleTexts::Get("ui_rewards"),
                  kTitleFont, engine::TextAnchor::MiddleCenter, kGold));
    for (int i = 0; i < RewardPanel::kMaxRewards; ++i) BuildCard(panel, i, result.transform());
    engine::Button& exit = LabelledButton("spinBtnGO", result.transform(), kExitPosition, kExitSize,
                                          kGreenButton, BattleTexts::Get("ui_collect"), kButtonFont);
    panel.spinBtnGO = &exit.sceneObject();

    RewardPanel* self = &panel;
    spinButton.onClick().addListener([self] { self->OnClickBegin(); });
    exit.onClick().addListener([self] { self->OnClickExit(); });
    spin.setActive(false);
    result.setActive(false);
    root.setActive(false);
    return root;
}

// Null-tolerant lookup: a missing start object or an unknown path gives null, so callers can chain
// it without checking the card first.
engine::SceneObject* Find(engine::SceneObject* from, std::string_view path) {
    if (!from) return nullptr;
    engine::Transform* found = from->transform().find(path);
    return found ? &found->sceneObject() : nullptr;
}

}  // namespace

void RewardPanel::RegisterPrefab() {
    engine::Prefabs::add(kPrefabPath, Build);
}

// Lists the prizes as keys, with repeats. Without a level-up controller the list is empty, which
// OpenRewardPanel treats the same as nothing left to win.
std::vector<std::string> RewardPanel::Candidates() {
    std::vector<std::string> keys;
    const LvupController* lvup = LvupController::Instance();
    if (!lvup) return keys;
    for (const LvupItem& entry : lvup->CanUseList) {
        if (!IsWeapon(entry.WeaponID)) continue;
        // At full stars the one step left is evolution, so the weapon enters once, with the B key.
        if (entry.Lv == CardItem::kTopStars) {
            keys.push_back(entry.WeaponID + "B");
            continue;
        }
        // One copy for each level still open, limited to the number of prizes of one spin. A
        // weapon lacking two levels enters twice and one lacking five enters kMaxRewards times; at
        // the evolved level the count is 0 and nothing is added.
        const int copies = std::min(CardItem::kEvolvedLevel - entry.Lv, kMaxRewards);
        for (int c = 0; c < copies; ++c) keys.push_back(entry.WeaponID + "A");
    }
    return keys;
}

// Chooses what lies on each slot. The position in the result is the slot number, which FillCard
// later uses to read the winner.
std::vector<std::string> RewardPanel::FillSlots(const std::vector<std::string>& candidates) {
    std::vector<std::string> slots;
    const int count = static_cast<int>(candidates.size());
    if (count == 0) return slots;
    if (count + 1 < kSlots) {
        GameDebug::LogShowy("treasure wheel: " + std::to_string(count) +
                            " candidates, the wheel repeats them");
        // Goes round the candidates in order: with three, the slots get 0, 1, 2, 0, 1, 2 and so
        // on. The same weapon can then lie under more than one pointer.
        for (int s = 0; s < kSlots; ++s) slots.push_back(candidates[static_cast<std::size_t>(s % count)]);
        return slots;
    }
    // The drawn number is shifted down by one, with 0 kept at 0, so that numbers from 0 to count
    // stay inside the list. With 12 candidates, 12 reads entry 11, and 0 and 1 both read entry 0.
    for (const int p : VaskAlgo::GetRandom(0, count, kSlots))
        slots.push_back(candidates[static_cast<std::size_t>(p == 0 ? 0 : p - 1)]);
    return slots;
}

// Turns a wheel key into a row key of the weapon table by cutting off the last letter and
// searching the ids from key 1 up. 0 means not found or no table.
int RewardPanel::GetWeaponOrderId(const std::string& key) {
    const std::string id = IsWeapon(key) ? key.substr(0, key.size() - 1) : std::string();
    if (!static_weapon_attribute::Tables) return 0;
    const int rows = static_cast<int>(static_weapon_attribute::Tables->size());
    for (int k = 1; k <= rows; ++k) {
        const auto* row = static_weapon_attribute::Find(k);
        // The evolved form is expected in the row right after the normal one: an id found at key 7
        // gives 7 for A and 8 for B.
        if (row && row->WeaponId == id) return key.back() == 'B' ? k + 1 : k;
    }
    return 0;
}

// Prepares a complete new round before the spin button can be pressed. The previous round may have
// left pages active, slots chosen and the wheel turned, so each of these is reset here.
void RewardPanel::OpenRewardPanel(int count) {
    itemList = Candidates();
    if (itemList.empty()) {
        // Every weapon has left the pool: nothing to win, the fight goes on.
        GameDebug::LogError("treasure wheel: no weapon left to win, the chest gives nothing");
        // Nothing has been shown or stopped by this call yet, but the manager still has to learn
        // that the chest is finished.
        Resume();
        return;
    }
    PlayMusic(kWheelMusic);
    for (auto& card : rewardItems) SetShown(card, false);
    SetShown(spinGO, false);
    SetShown(rewardGO, false);
    if (auto* page = spinGO.get()) {
        page->transform().setLocalScale({});
        page->setActive(true);
        engine::tween::scale(page->transform(), 1.0f, kOpenSeconds).setUnscaled();
    }
    // Keeps the count within the available pointers and cards: 0 becomes 1, and anything above
    // kMaxRewards is cut to it.
    resultNum = std::clamp(count, 1, kMaxRewards);
    engine::Time::setTimeScale(0);
    SetShown(btnSpin, true);
    SetShown(btnGO, true);
    rewardIndexs = kPointerSlots;
    // The slots were laid out for an unturned wheel, and the pointer slots just restored hold for
    // that angle alone.
    if (auto* wheel = routTrans.get()) wheel->setLocalEulerAngles({});
    sceneObject().setActive(true);
    finalList = FillSlots(itemList);
    for (int s = 0; s < kSlots; ++s) {
        engine::Image* image = rewardIconImages[static_cast<std::size_t>(s)].get();
        if (!image) continue;
        // Guards against a list shorter than the wheel. Such a slot keeps its old sprite but
        // becomes fully transparent.
        const bool filled = static_cast<std::size_t>(s) < finalList.size();
        if (filled) image->setSprite("Icons/" + finalList[static_cast<std::size_t>(s)]);
        image->setColor(engine::Color::white().withAlpha(filled ? 1.0f : 0.0f));
    }
}

void RewardPanel::OnClickBegin() {
    PlaySound(kPressSound);
    // Asks for one number, so the returned list must not be empty when front() reads it.
    Spin(VaskAlgo::GetRandom(0, kStops - 1, 1).front());
}

// The result is fixed before the wheel moves; the rotation merely shows it. The stop is clamped
// because it indexes the angles table.
void RewardPanel::Spin(int stop) {
    offset = std::clamp(stop, 0, kStops - 1);
    // Moves each pointer's winning slot on by the stop and wraps round the wheel. With ten slots
    // and stop 5, the pointers at 0, 3 and 7 win slots 5, 8 and 2. It starts from kPointerSlots,
    // not from the current values, so offsets do not add up.
    for (std::size_t i = 0; i < rewardIndexs.size(); ++i)
        rewardIndexs[i] = (kPointerSlots[i] + offset) % kSlots;
    // Removes the button for the rest of the round, so a second press cannot start another spin
    // while this one runs.
    SetShown(btnSpin, false);
    SetShown(fx_turnTable, true);
    engine::Transform* wheel = routTrans.get();
    if (!wheel) return;
    wheel->setLocalEulerAngles({});
    // The angle for a stop must bring slot number offset under the pointer at slot 0, since the
    // winners are never read back from the wheel. kTurns is added to the target for each stop
    // alike.
    engine::tween::rotate(*wheel, {0, 0, angles[static_cast<std::size_t>(offset)] + kTurns}, kSpinSeconds)
        .setEase(ease)
        .setUnscaled()
        .onComplete([this] { OnWheelStopped(); });
}

// Lights just the first resultNum pointers, though the wheel has kMaxRewards of them, and leaves
// the winners in view for kResultDelay before the cards come.
void RewardPanel::OnWheelStopped() {
    PlaySound(kRevealSounds[0]);
    SetShown(fx_turnTable, false);
    for (int i = 0; i < kMaxRewards; ++i) {
        SetShown(fx_reward[static_cast<std::size_t>(i)], i < resultNum);
        SetShown(reward[static_cast<std::size_t>(i)], i < resultNum);
    }
    // Game time is stopped, so a timer on scaled time would not get to the award.
    invokeRealtime(kTimerAward, kResultDelay, [this] { openAward(); });
}

// Swaps the wheel for the result page. Every card is filled, and its prize granted, before the
// first one is revealed.
void RewardPanel::openAward() {
    for (int i = 0; i < kMaxRewards; ++i) {
        SetShown(fx_reward[static_cast<std::size_t>(i)], false);
        SetShown(reward[static_cast<std::size_t>(i)], false);
    }
    SetShown(spinGO, false);
    SetShown(rewardGO, true);
    // The collect button was hidden by the last OnClickExit, so showing its page is not enough.
    SetShown(spinBtnGO, true);
    // FillCard can lower resultNum, so the loop runs on a copy of the starting value.
    const int wanted = resultNum;
    for (int i = 0; i < wanted; ++i) {
        if (!FillCard(i)) break;
    }
    RevealCards();
}

// Grants winner i and fills its card; false when the granting stops here.
bool RewardPanel::FillCard(int i) {
    const auto k = static_cast<std::size_t>(i);
    const auto slot = static_cast<std::size_t>(rewardIndexs[k]);
    // A slot without a key ends the granting, and the count drops to the cards already filled.
    if (slot >= finalList.size()) {
        resultNum = i;
        return false;
    }
    const std::string& key = finalList[slot];
    const std::string id = key.substr(0, key.size() - 1);
    GameDebug::LogShowy("开奖道具id:" + key);
    // Stays 0 for a weapon the hero does not own yet. The level is looked up for each card anew,
    // because an earlier card of this round may have raised the same weapon.
    int level = 0;
    if (const auto* hero = IBattleHeroManager::Instance()) {
        for (const LvupItem& owned : hero->HeroWeapons) {
            if (owned.WeaponID == id) level = owned.Lv;
        }
    }
    GameDebug::LogShowy("lv : " + std::to_string(level));
    if (level == kSixStars) {
        // Won twice and evolved by the first: nothing further to raise.
        resultNum -= 1;
        return false;
    }
    // The prize is granted here through the same card object as a level-up, not when the player
    // presses collect. The new level is read back after Lvup and decides everything shown below.
    CardItem card;
    card.Init(id, level, false);
    card.Lvup();
    const int newLevel = card.CurStar();
    const bool evolved = newLevel == kSixStars;
    engine::SceneObject* item = rewardItems[k].get();
    if (auto* stars = Find(item, "bg/Stars")) stars->setActive(!evolved);
    if (auto* six = Find(item, "bg/SixStar")) six->setActive(evolved);
    for (int s = 0; s < CardItem::kTopStars; ++s) {
        const std::string star = "bg/Stars/Star" + std::to_string(s + 1) + "/Fill";
        // Sets each star both ways, since the card objects are used again: level 3 switches on
        // stars 1 to 3 and switches off the others.
        if (auto* fill = Find(item, star)) fill->setActive(s < newLevel);
        // The sparkle of an earlier opening goes; this one's plays once the card is shown.
        if (auto* fx = Find(item, star + "/FX_xing")) fx->setActive(false);
    }
    if (auto* fx = Find(item, "bg/SixStar/Star/Fill/FX_xing")) fx->setActive(false);
    // Remembers which star sparkles after the reveal: a zero-based index for the small stars, so
    // level 3 stores 2, or kSixStars as a marker for the big one.
    starIndex[k] = evolved ? kSixStars : newLevel - 1;
    // The letter comes from the level reached, not from the wheel key. A weapon won twice under A
    // can evolve with the second win and then needs the B picture and row.
    const std::string picture = id + (evolved ? "B" : "A");
    if (auto* icon = rewardIcons[k].get()) icon->setSprite("Icons/" + picture);
    const auto* row = static_weapon_attribute::Find(GetWeaponOrderId(picture));
    if (auto* text = rewardNames[k].get()) text->setText(row ? row->EnglishName : id);
    // A weapon's first level and its evolution show the Skill text, the levels between show
    // SkillUpDesc, and a missing table row leaves the text empty.
    if (auto* text = rewardInfos[k].get())
        text->setText(row ? (evolved || newLevel == 1 ? row->Skill : row->SkillUpDesc) : "");
    const int kind = evolved ? CardItem::kEvolution : CardItem::kUpgrade;
    if (auto* bg = rewardBGs[k].get()) bg->setSprite(kCardBackground + std::to_string(kind));
    if (auto* glow = Find(item, "bg/FX_Glow2")) glow->setActive(evolved);
    return true;
}

// With two or more prizes the cards appear one after another through RevealCard; otherwise the
// first card alone gets a longer show, with its sound at the peak of the pop.
void RewardPanel::RevealCards() {
    if (resultNum >= 2) {
        // The reveal sounds are all started here together; they are not delayed along with their
        // cards.
        for (int i = 0; i < resultNum; ++i) PlaySound(kRevealSounds[static_cast<std::size_t>(i)]);
        RevealCard(0);
        // Card 0 is already on its way, so card 1 follows after one kCardStep and card 2 after
        // two, in real time.
        for (int i = 1; i < resultNum; ++i)
            invokeRealtime(kTimerReveal, kCardStep * static_cast<float>(i), [this, i] { RevealCard(i); });
        return;
    }
    engine::SceneObject* card = rewardItems[0].get();
    if (!card) return;
    card->setActive(false);
    // The single card scales as a whole, whereas RevealCard scales its bg. Both ways end at scale
    // 1, so a later round may use either.
    card->transform().setLocalScale({});
    card->setActive(true);
    engine::tween::sequence()
        .append(engine::tween::scale(card->transform(), kCardOvershoot, kCardPopSeconds))
        .appendCallback([] { PlaySound(kRevealSounds[0]); })
        .append(engine::tween::scale(card->transform(), 1.0f, kCardPopSeconds))
        .appendCallback([this] { Sparkle(0); })
        .setUnscaled()
        .setTarget(card->transform());
}

// Scales bg inside the card and leaves the card's own transform alone. Both are switched on after
// the scale is zero, so the card does not flash at full size.
void RewardPanel::RevealCard(int i) {
    engine::SceneObject* card = rewardItems[static_cast<std::size_t>(i)].get();
    engine::SceneObject* bg = Find(card, "bg");
    if (!card || !bg) return;
    bg->setActive(false);
    bg->transform().setLocalScale({});
    card->setActive(true);
    bg->setActive(true);
    engine::tween::sequence()
        .append(engine::tween::scale(bg->transform(), kCardOvershoot, kCardPopSeconds))
        .append(engine::tween::scale(bg->transform(), 1.0f, kCardPopSeconds))
        .appendCallback([this, i] { Sparkle(i); })
        .setUnscaled()
        .setTarget(bg->transform());
}

void RewardPanel::Sparkle(int i) {
    engine::SceneObject* card = rewardItems[static_cast<std::size_t>(i)].get();
    const int star = starIndex[static_cast<std::size_t>(i)];
    // Stored indexes count from 0 but star names from 1, so index 2 leads to Star3.
    const std::string path = star == kSixStars ? "bg/SixStar/Star/Fill/FX_xing"
                                               : "bg/Stars/Star" + std::to_string(star + 1) + "/Fill/FX_xing";
    if (auto* fx = Find(card, path)) fx->setActive(true);
}

// Takes nothing away and grants nothing; the prizes were given when the cards were filled. The
// wheel and result pages keep their state below the hidden root until OpenRewardPanel resets them.
void RewardPanel::OnClickExit() {
    PlaySound(kPressSound);
    for (auto& card : rewardItems) SetShown(card, false);
    SetShown(spinBtnGO, false);
    sceneObject().setActive(false);
    Resume();
    PlayMusic(kFightMusic);
}

}  // namespace game
