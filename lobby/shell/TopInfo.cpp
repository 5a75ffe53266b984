/*
 * Builds the lobby's top bar and keeps its level, currency and energy texts in step with
 * PlayerData. RefreshTextInfo is the animated route: RefreshValue counts gold and gems towards
 * their new totals through two tweens whose running values update() writes out, while
 * refreLevelXPBar moves the experience fill and its marker. When that fill ends full, LevelUp
 * changes level and experience and calls RefreshTextInfo again, so the route repeats until the bar
 * ends below full or the level table runs out. Separately, RecoverEnergyLoop is started by start()
 * and alternates a local countdown with energy requests to AccountManager.
 */
#include "lobby/shell/TopInfo.h"

#include <algorithm>
#include <string>

#include "account/AccountManager.h"
#include "core/data/LobbyTables.h"
#include "core/state/PlayerData.h"
#include "core/state/UIConst.h"
#include "engine/scene/Prefabs.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "lobby/shell/BuyTipPanel.h"
#include "lobby/shell/LevelUpPanel.h"
#include "lobby/shell/LobbyText.h"
#include "lobby/shell/LobbyUIController.h"
#include "lobby/shell/LobbyView.h"
#include "lobby/shell/RequestGuard.h"
#include "lobby/shop/GrowthFundView.h"
#include "lobby/shop/OpenOneOfFivePanel.h"

namespace game {
namespace {

namespace w = engine::widgets;

// Layout of the bar, in canvas units.
constexpr engine::Vec2 kBarSize{1080, 150};
constexpr float kBarY = 885;
constexpr engine::Color kBarColor{0.07f, 0.09f, 0.14f, 0.92f};
constexpr engine::Color kGroupColor{0.16f, 0.19f, 0.27f, 1};
constexpr engine::Color kAddColor{0.30f, 0.62f, 0.34f, 1};
constexpr engine::Color kXpBackColor{0.03f, 0.04f, 0.07f, 1};
constexpr engine::Color kXpColor{0.36f, 0.78f, 1, 1};
constexpr engine::Color kMarkerColor{1, 1, 1, 1};
constexpr engine::Color kCountDownColor{0.80f, 0.84f, 0.92f, 1};
constexpr engine::Vec2 kGroupSize{210, 72};
constexpr engine::Vec2 kIconSize{72, 72};
constexpr float kIconInset = 12;  // the icon overlaps the group's left end by this much less than half
constexpr engine::Vec2 kAddSize{52, 52};
constexpr engine::Vec2 kNumberSize{130, 64};
constexpr float kNumberX = 4;
constexpr int kFontSize = 38;
constexpr float kLevelX = -415;
constexpr engine::Vec2 kLevelSize{230, 56};
constexpr float kLevelY = 18;
constexpr float kLevelLabelGap =
    6;  // "Lv." ends and the number starts this far either side of the bar's middle
constexpr engine::Color kLevelLabelColor{0.75f, 0.80f, 0.90f, 1};
constexpr engine::Vec2 kXpSize{TopInfo::kXpBarWidth, 16};
constexpr engine::Vec2 kMarkerSize{10, 28};
constexpr float kXpY = -30;
constexpr float kCoinX = -150;
constexpr float kGemX = 110;
constexpr float kEnergyX = 385;
constexpr engine::Vec2 kCountDownSize{210, 34};
constexpr float kCountDownY = -56;
constexpr int kCountDownFontSize = 28;

constexpr int kSecondHeroPick = 2;  // the debug key's hero pick

// A counter: child 0 its background, child 1 the number, child 2 the icon (what flights aim at).
engine::Text& Counter(engine::Transform& bar, const char* name, float x, const char* iconPath,
                      const char* textName, engine::Ref<engine::Button>& add, const char* addName) {
    engine::SceneObject& group = w::object(name, bar, {x, 0}, kGroupSize);
    w::image("bg", group.transform(), {}, kGroupSize, kGroupColor);
    engine::Text& number = w::text(textName, group.transform(), {kNumberX, 0}, kNumberSize, "0", kFontSize);
    // The icon's centre is at -210 / 2 + 12 = -93, so with a width of 72 it spans -129 to -57 and
    // sticks out 24 units past the group's left end.
    w::image("icon", group.transform(), {-kGroupSize.x / 2 + kIconInset, 0}, kIconSize,
             engine::Color::white(), iconPath)
        .setRaycastTarget(false);
    // Made after the icon, so the button becomes child 3 and the three indices named above stay
    // valid.
    add = &w::button(addName, group.transform(), {kGroupSize.x / 2 - kIconInset, 0}, kAddSize, kAddColor);
    w::text("Text", add->transform(), {}, kAddSize, "+", kFontSize);
    return number;
}

// The experience bar: a filled image with the marker as its child, anchored
// at the bar's left end, so the marker's x is fill x the bar's width.
void XpBar(TopInfo& bar, engine::Transform& root) {
    w::image("xpBack", root, {kLevelX, kXpY}, kXpSize, kXpBackColor);
    engine::Image& xp = w::image("image_xpBar1", root, {kLevelX, kXpY}, kXpSize, kXpColor);
    xp.setType(engine::ImageType::Filled);
    xp.setFillMethod(engine::FillMethod::Horizontal);
    xp.setFillAmount(0);
    xp.setRaycastTarget(false);
    bar.image_xpBar1 = &xp;
    engine::Image& marker = w::image("image_xpBar2", xp.transform(), {}, kMarkerSize, kMarkerColor);
    marker.setRaycastTarget(false);
    auto& rect = static_cast<engine::RectTransform&>(marker.transform());
    // Both anchors sit at the middle of the fill image's left edge, so the anchored x runs from 0
    // on an empty bar to 230 on a full one; a fill of 0.5 puts the marker at 115. The marker
    // starts at 0 to agree with the initial fill.
    rect.setAnchors({0, 0.5f}, {0, 0.5f});
    rect.setAnchoredPosition({0, 0});
    bar.image_xpBar2 = &marker;
}

// Without a parent the root is created bare, with no position or size set here. The children are
// placed the same way in both cases.
engine::SceneObject& Build(engine::Transform* parent) {
    engine::SceneObject& root = parent
                                    ? w::object(TopInfo::kRootName, *parent, {0, kBarY}, kBarSize)
                                    : engine::SceneObject::create<engine::RectTransform>(TopInfo::kRootName);
    w::image("bg", root.transform(), {}, kBarSize, kBarColor);
    auto& bar = root.addComponent<TopInfo>();
    // "Lv." right-aligned left of the bar's middle, the number left-aligned right of it.
    const float half = kLevelSize.x / 4;
    // half is 230 / 4 = 57.5, the distance from a text's centre to its edge. The label's centre is
    // therefore -415 - 6 - 57.5 = -478.5 and its right edge -421, while the number's left edge is
    // -409, so the gap stays 12 units however many digits the level has.
    w::text("lvLabel", root.transform(), {kLevelX - kLevelLabelGap - half, kLevelY}, {2 * half, kLevelSize.y},
            LobbyText::Get("ui_lv"), kFontSize, engine::TextAnchor::MiddleRight, kLevelLabelColor);
    bar.text_level = &w::text("text_level", root.transform(), {kLevelX + kLevelLabelGap + half, kLevelY},
                              {2 * half, kLevelSize.y}, "1", kFontSize, engine::TextAnchor::MiddleLeft);
    XpBar(bar, root.transform());
    bar.text_coin = &Counter(root.transform(), "Coin", kCoinX, "Sprite/coin", "text_coin", bar.btn_addCoin,
                             "btn_addCoin");
    bar.text_gem =
        &Counter(root.transform(), "Gem", kGemX, "Sprite/gem", "text_gem", bar.btn_addGem, "btn_addGem");
    bar.text_energy = &Counter(root.transform(), "Energy", kEnergyX, "Sprite/item_energy", "text_energy",
                               bar.btn_addEnergy, "btn_addEnergy");
    engine::Text& countDown =
        w::text("text_countDown", root.transform(), {kEnergyX, kCountDownY}, kCountDownSize, "",
                kCountDownFontSize, engine::TextAnchor::MiddleCenter, kCountDownColor);
    // Stays hidden until RecoverEnergyLoop has seconds to show.
    countDown.sceneObject().setActive(false);
    bar.text_countDown = &countDown;
    return root;
}

std::string EnergyText() {
    return std::to_string(PlayerData::Energy) + "/" + std::to_string(UIConst::MaxEnergy);
}

// Seconds left of the running energy period by the stored recovery reply; 0 without a timer.
int RemainingSeconds(const AccountManager& account) {
    if (!account.RecoverEnergyData) return 0;
    const std::int64_t timer = account.RecoverEnergyData->body.energyTimer;
    if (timer == 0) return 0;
    // With a residue of 100 the result is 360 - 100 = 260. A result of zero or less isn't clamped
    // here; the caller's loop runs only on positive values, so it simply means no countdown.
    return TopInfo::kEnergyPeriod - AccountManager::GetResidueTime(timer, account.GetNowTime());
}

}  // namespace

void TopInfo::RegisterPrefab() {
    engine::Prefabs::add(kPrefabPath, Build);
}

void TopInfo::start() {
    if (auto* add = btn_addEnergy.get()) {
        add->onClick().addListener([this] {
            // The callback given to ClickAni may run after the bar is gone, so it holds a Ref and
            // tests it instead of using this.
            LobbyUIController::ClickAni(btn_addEnergy->transform(), [bar = engine::Ref<TopInfo>(this)] {
                if (bar) bar->OnClickBtnAddEnergy();
            });
        });
    }
    startRoutine(RecoverEnergyLoop());
}

void TopInfo::update() {
    if (isChange) {
        // RefreshValue has already copied the old totals into targetCoin and targetGem by now, so
        // the last values can move on to the real ones. If gold went from 100 to 150, the text
        // climbs from 100 while lastCoin is already 150, ready as the start of the next count.
        lastCoin = PlayerData::Coin;
        lastGem = PlayerData::Gem;
        WriteCounting();
    }
    // isUping holds from refreLevelXPBar until the bar settles, across several level-ups in a row,
    // so the growth fund's bar is refreshed along with this one while it moves.
    if (isUping) {
        if (auto* lobby = LobbyUIController::Instance()) {
            if (auto* view = lobby->LobbyView.get()) view->RefreshGrowthFundLevelXpBar();
        }
    }
    if (engine::Input::getKeyDown(engine::Key::K)) {
        if (auto* lobby = LobbyUIController::Instance()) {
            if (auto* pick = lobby->OpenOneOfFivePanel.get()) pick->OpenPanel(kSecondHeroPick);
        }
    }
}

// Writes the counting values, not PlayerData's, so the texts follow the tweens. update() calls it
// during a count and the gem tween's completion once more at the end.
void TopInfo::WriteCounting() {
    if (auto* text = text_coin.get()) text->setText(PlayerData::GetValueShowText(targetCoin));
    if (auto* text = text_gem.get()) text->setText(PlayerData::GetValueShowText(targetGem));
}

void TopInfo::WriteLevelAndEnergy() {
    if (auto* text = text_level.get()) text->setText(std::to_string(PlayerData::PlayerLevel));
    if (auto* text = text_energy.get()) text->setText(EnergyText());
}

void TopInfo::LoginRefreshTextInfo() {
    RefreshTextInfo(true);
}

// Level and energy are written at once; gold, gems and experience are animated. It can be called
// while an earlier refresh is still moving, because RefreshValue and refreLevelXPBar each stop
// their previous tweens before starting new ones.
void TopInfo::RefreshTextInfo() {
    WriteLevelAndEnergy();
    RefreshValue();
    if (auto* lobby = LobbyUIController::Instance()) {
        if (auto* view = lobby->LobbyView.get()) view->RefreshGrowthFundBtnShown();
    }
    refreLevelXPBar();
}

void TopInfo::RefreshTextInfo(bool) {
    // Takes the current totals as the last shown ones, so the next RefreshValue counts from them.
    // Without this the first count after login would start from the initial 0.
    lastCoin = PlayerData::Coin;
    lastGem = PlayerData::Gem;
    WriteLevelAndEnergy();
    if (auto* text = text_coin.get()) text->setText(PlayerData::GetValueShowText(PlayerData::Coin));
    if (auto* text = text_gem.get()) text->setText(PlayerData::GetValueShowText(PlayerData::Gem));
}

void TopInfo::RefreshValue() {
    // A new counting replaces the one running; it starts from where that one was headed.
    engine::TweenManager::instance().killTarget(*this);
    isChange = true;
    targetCoin = lastCoin;
    targetGem = lastGem;
    // The tween drives targetCoin and leaves PlayerData alone, so the true total is there at once
    // and only the display lags behind.
    engine::tween::to([this] { return targetCoin; }, [this](int v) { targetCoin = v; }, PlayerData::Coin,
                      kAnimationSeconds)
        .setTarget(*this);
    // Both counts last 0.5 s and start together, gold first, so the gem tween's completion serves
    // for the two. Giving them this bar as target lets one killTarget stop both.
    engine::tween::to([this] { return targetGem; }, [this](int v) { targetGem = v; }, PlayerData::Gem,
                      kAnimationSeconds)
        .setTarget(*this)
        .onComplete([this] {
            // The frame's texts were written before this last step of the count.
            isChange = false;
            WriteCounting();
        });
}

void TopInfo::refreLevelXPBar() {
    engine::Image* xp = image_xpBar1.get();
    engine::Image* marker = image_xpBar2.get();
    if (!xp || !marker) return;
    auto& markerRect = static_cast<engine::RectTransform&>(marker->transform());
    // An older tween left running would write the same fill or position as the new one, and its
    // completion could call LevelUp a second time.
    engine::TweenManager::instance().killTarget(*xp);
    engine::TweenManager::instance().killTarget(markerRect);
    isUping = true;
    // Experience beyond the level's total is capped at a full bar: 250 of 200 gives 1.25, cut to
    // 1, with the marker at 230, and the surplus stays in curExp for LevelUp. 150 of 200 gives
    // 0.75 and a marker at 172.5. A total of 0 gives an empty bar instead of a division by zero.
    const float fill =
        PlayerData::totalExp > 0
            ? std::min(static_cast<float>(PlayerData::curExp) / static_cast<float>(PlayerData::totalExp),
                       1.0f)
            : 0.0f;
    engine::tween::fill(*xp, fill, kAnimationSeconds);
    // The marker's completion judges the bar by the fill it has reached, which relies on the fill
    // tween having been started just before with the same length. At a full bar isUping stays set
    // and LevelUp takes over.
    engine::tween::moveAnchored(markerRect, {fill * kXpBarWidth, 0}, kAnimationSeconds).onComplete([this] {
        const engine::Image* bar = image_xpBar1.get();
        if (!bar || bar->fillAmount() < 1) {
            isUping = false;
            return;
        }
        LevelUp();
    });
}

// The targets must match those the tweens were started with: this component for the counts, the
// image for the fill and the transform for the marker. A tween given another target would escape
// the kill.
void TopInfo::KillOwnTweens() {
    engine::TweenManager& tweens = engine::TweenManager::instance();
    tweens.killTarget(*this);
    if (auto* xp = image_xpBar1.get()) tweens.killTarget(*xp);
    if (auto* marker = image_xpBar2.get()) tweens.killTarget(marker->transform());
}

void TopInfo::LevelUp() {
    // Past the table's last level there is nothing to reach: the bar rests full.
    const static_account_level* next = static_account_level::Find(PlayerData::PlayerLevel + 1);
    if (!next) {
        isUping = false;
        return;
    }
    // This stops the gold and gem counts as well; RefreshTextInfo at the end starts them again.
    // The bar then goes back to zero so that the next level fills from the left.
    KillOwnTweens();
    if (auto* xp = image_xpBar1.get()) xp->setFillAmount(0);
    if (auto* marker = image_xpBar2.get())
        static_cast<engine::RectTransform&>(marker->transform()).setAnchoredPosition({0, 0});
    // The experience spent is the old level's total, so curExp must be reduced before totalExp is
    // replaced further down. Level 4 with 250 of 200 becomes level 5 with 50 left; if the next
    // AccountExp is 300, the new fill is 50 / 300, about 0.17.
    PlayerData::PlayerLevel += 1;
    PlayerData::curExp -= PlayerData::totalExp;
    AccountManager& account = AccountManager::Instance();
    // The lobby and its panel are looked up when the callback runs, and the popup is skipped if
    // either is missing or no reward data is stored. The bar doesn't wait for this: the next round
    // starts below.
    account.ReceiveLvReward([&account] {
        auto* lobby = LobbyUIController::Instance();
        auto* panel = lobby ? lobby->LevelUpPanel.get() : nullptr;
        if (panel && account.LevelUpRewardData) panel->OpenPanel(account.LevelUpRewardData->body.reward);
    });
    if (auto* lobby = LobbyUIController::Instance()) {
        if (auto* fund = lobby->GrowthFundView.get()) fund->RefreshReward(true);
    }
    PlayerData::totalExp = next->AccountExp;
    // Starts the next round. If the remaining experience fills the new total too, the marker's
    // completion leads back into LevelUp.
    RefreshTextInfo();
}

void TopInfo::OnClickBtnAddEnergy() {
    addEnergyGuard_.Send(
        [](RequestGuard::Done done) { AccountManager::Instance().GetPurchaseEnergyData(done); },
        [] {
            if (auto* dialog = BuyTipPanel::Instance()) dialog->OpenPanel(BuyTipPanel::kEnergy);
        });
}

engine::Routine TopInfo::RecoverEnergyLoop() {
    AccountManager& account = AccountManager::Instance();
    const auto idle = [&account] { return !account.Lock; };
    co_await engine::waitSeconds(1);
    account.RecoverEnergy(nullptr);
    // Lock is taken as the sign of a request under way. Without this wait the first pass below
    // would go by whatever was stored before the request.
    co_await engine::waitUntil(idle);
    // The routine stops with the bar's object: hidden or gone, nothing more runs.
    for (;;) {
        // Read once per pass and then lowered by one per waited second, so the clock isn't
        // consulted again during a countdown. With 3 left the label is written for 2, 1 and 0, and
        // the 0 is cleared as soon as the loop ends.
        int remaining = RemainingSeconds(account);
        while (remaining > 0) {
            if (auto* text = text_countDown.get()) text->sceneObject().setActive(true);
            co_await engine::waitSeconds(1);
            --remaining;
            if (auto* text = text_countDown.get())
                text->setText(
                    AccountManager::ToTimeFormat(static_cast<float>(remaining), false).value_or(""));
        }
        if (auto* text = text_countDown.get()) {
            text->setText("");
            text->sceneObject().setActive(false);
        }
        // A countdown can end while some other request holds the lock, so the energy request waits
        // its turn. At full energy none is sent.
        co_await engine::waitUntil(idle);
        if (PlayerData::Energy < UIConst::MaxEnergy) account.RecoverEnergy(nullptr);
    }
}

}  // namespace game
