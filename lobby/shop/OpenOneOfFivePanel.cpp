/*
 * Builds and runs a two-page gift panel in which the player picks one of several hero cards. Build
 * makes the object tree in code, and OpenPanel starts on the first page, finds the parts of each
 * card by name and wires the buttons. A timer runs Show, then a second timer or a key press runs
 * ShowRoot2, which brings up the cards. Tapping a card stores its index and reward id in the
 * panel, and the confirm button sends that id with the guide key picked by the gift number.
 * ClosePanel then stops the timers and puts the selection back on the first card.
 */
#include "lobby/shop/OpenOneOfFivePanel.h"

#include <string>

#include "account/AccountManager.h"
#include "core/data/BattleTables.h"
#include "core/state/PlayerData.h"
#include "engine/scene/Prefabs.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "lobby/shell/LobbyScreens.h"
#include "lobby/shell/LobbyText.h"
#include "lobby/shell/LobbyUIController.h"
#include "lobby/shell/RewardOnLobbyPanel.h"

namespace game {
namespace {

namespace w = engine::widgets;

// Layout of the panel, in canvas units.
constexpr float kTitleY = 720;
constexpr engine::Vec2 kTitleSize{900, 110};
constexpr engine::Color kGold{1, 0.84f, 0.31f, 1};
constexpr engine::Color kDim{0.72f, 0.76f, 0.86f, 1};
constexpr engine::Vec2 kShowSize{700, 700};
constexpr float kSkipY = -520;
constexpr int kFont = 46;
// The lower row uses half a step, so its cards sit at -165 and 165, between the upper ones at
// -330, 0 and 330.
constexpr float kColumnStep = 330;  // card centres along a row
constexpr float kTopRowY = 360;
constexpr float kBottomRowY = -170;
constexpr engine::Color kCardColor{0.22f, 0.26f, 0.36f, 1};
constexpr engine::Color kOutlineColor{1, 0.84f, 0.31f, 1};
// Added on each side, so the outline is 28 units wider and taller than the selected card.
constexpr float kOutlineBorder = 14;
constexpr engine::Vec2 kHeroSize{240, 240};
constexpr float kHeroY = 40;
constexpr float kNameY = -130;
constexpr engine::Vec2 kPlaySize{200, 70};
constexpr float kPlayY = -220;
constexpr engine::Color kPlayColor{0.22f, 0.40f, 0.66f, 1};
constexpr engine::Vec2 kConfirmSize{420, 130};
constexpr float kConfirmY = -580;
constexpr engine::Color kConfirmColor{0.24f, 0.52f, 0.30f, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kPageColor{0.07f, 0.09f, 0.14f, 0.96f};  // the gift covers the lobby

// Card positions: three above, two below.
constexpr engine::Vec2 kCardAt[] = {{-kColumnStep, kTopRowY},
                                    {0, kTopRowY},
                                    {kColumnStep, kTopRowY},
                                    {-kColumnStep / 2, kBottomRowY},
                                    {kColumnStep / 2, kBottomRowY}};

// The picture and name of a hero id.
const static_character_attribute* HeroRow(const std::string& id, int& key) {
    // Keys are tried upwards from 1 and the search ends at the first one without a row, so a gap
    // in the table hides every row after it.
    for (key = 1; const static_character_attribute* row = static_character_attribute::Find(key); ++key)
        if (row->CharacterId == id) return row;
    // Here key holds the first free number, such as 4 after rows 1 to 3, so callers must test the
    // returned row and not key.
    return nullptr;
}

// Builds one card. The index must have an entry in kCardAt, and OpenPanel later looks up the
// children "outline", "bg" and "Button_play" by these names, so a rename has to be made in both
// places.
engine::Transform& Card(engine::Transform& parent, int index, const std::string& heroId) {
    const engine::Vec2 cardSize{OpenOneOfFivePanel::kCardWidth, OpenOneOfFivePanel::kCardHeight};
    engine::SceneObject& card =
        w::object("reward" + std::to_string(index + 1), parent, kCardAt[index], cardSize);
    engine::Image& outline =
        w::image("outline", card.transform(), {},
                 {cardSize.x + kOutlineBorder * 2, OpenOneOfFivePanel::kSelectedHeight + kOutlineBorder * 2},
                 kOutlineColor);
    // The outline is decoration and must not take taps meant for the buttons.
    outline.setRaycastTarget(false);
    outline.sceneObject().setActive(index == 0);
    engine::Button& bg = w::button("bg", card.transform(), {}, cardSize, kCardColor);
    // Card 0 is built as the selected one, with its outline, taller background and play button
    // showing. ClosePanel returns the cards to this same state.
    if (index == 0)
        static_cast<engine::RectTransform&>(bg.transform())
            .setSizeDelta({cardSize.x, OpenOneOfFivePanel::kSelectedHeight});
    int key = 0;
    const static_character_attribute* row = HeroRow(heroId, key);
    // The picture path comes from the table key: a match in row 3 gives "Heroes/Hero3". An id
    // without a row gets no path and shows the raw id as its name.
    w::image("hero", bg.transform(), {0, kHeroY}, kHeroSize, kWhite,
             row ? "Heroes/Hero" + std::to_string(key) : std::string())
        .setRaycastTarget(false);
    w::text("name", bg.transform(), {0, kNameY}, {cardSize.x, 60}, row ? LobbyText::Get(row->Name) : heroId,
            kFont - 6);
    engine::Button& play = w::button("Button_play", card.transform(), {0, kPlayY}, kPlaySize, kPlayColor);
    w::text("Label", play.transform(), {}, kPlaySize, LobbyText::Get("ui_hero_info"), kFont - 10);
    play.sceneObject().setActive(index == 0);
    return card.transform();
}

engine::SceneObject& Build(engine::Transform* parent) {
    engine::SceneObject& root = LobbyScreens::Panel(parent, OpenOneOfFivePanel::kRootName);
    auto& panel = root.addComponent<OpenOneOfFivePanel>();

    engine::SceneObject& page1 = w::fullScreen("root1", root.transform());
    panel.root1 = &page1;
    w::image("bg", page1.transform(), {}, {1080, 1920}, kPageColor);
    engine::Image& glow = w::image("particleSystem", page1.transform(), {}, kShowSize, kGold, "Sprite/star");
    glow.setRaycastTarget(false);
    panel.particleSystem = &glow.sceneObject();
    engine::SceneObject& show = w::object("show", page1.transform(), {}, kShowSize);
    w::image("gift", show.transform(), {}, {420, 420}, kWhite, "Sprite/treasure_chest")
        .setRaycastTarget(false);
    w::text("skip", show.transform(), {0, kSkipY}, kTitleSize, LobbyText::Get("ui_tap_to_skip"), kFont,
            engine::TextAnchor::MiddleCenter, kDim);
    show.setActive(false);
    panel.show = &show;

    engine::SceneObject& page2 = w::fullScreen("root2", root.transform());
    panel.root2 = &page2;
    w::image("bg", page2.transform(), {}, {1080, 1920}, kPageColor);
    w::text("title", page2.transform(), {0, kTitleY}, kTitleSize, LobbyText::Get("ui_pick_hero"),
            LobbyScreens::kTitleFontSize, engine::TextAnchor::MiddleCenter, kGold);
    engine::SceneObject& cards = w::object("rewards", page2.transform(), {}, {1080, 1200});
    // The number of cards follows kRewardIds, and OpenPanel pairs each card with its id by
    // position, so the order here must stay the same as in that list.
    for (int i = 0; i < static_cast<int>(OpenOneOfFivePanel::kRewardIds.size()); ++i)
        panel.rewards.emplace_back(&Card(cards.transform(), i, OpenOneOfFivePanel::kRewardIds[i]));
    engine::Button& confirm =
        w::button("Btn_Confirm", page2.transform(), {0, kConfirmY}, kConfirmSize, kConfirmColor);
    w::text("Label", confirm.transform(), {}, kConfirmSize, LobbyText::Get("ui_confirm"), kFont + 4);
    panel.Btn_Confirm = &confirm;
    page2.setActive(false);
    root.setActive(false);
    return root;
}

// Changes only the height of a card background and keeps the shared card width. An empty reference
// is ignored.
void Resize(const engine::Ref<engine::Image>& image, float height) {
    if (auto* i = image.get())
        static_cast<engine::RectTransform&>(i->transform())
            .setSizeDelta({OpenOneOfFivePanel::kCardWidth, height});
}

void SetShown(engine::Transform* object, bool shown) {
    if (object) object->sceneObject().setActive(shown);
}

template <class T>
void SetShown(const engine::Ref<T>& widget, bool shown) {
    if (auto* w = widget.get()) w->sceneObject().setActive(shown);
}

}  // namespace

void OpenOneOfFivePanel::RegisterPrefab() {
    engine::Prefabs::add(kPrefabPath, Build);
}

// CloseNowSelect has to run first because it reads the old NowSelect to find the card to shrink.
// Tapping the card that is already selected shrinks it and grows it again, so it stays selected.
void ThisRewardItem::BtnSelectEvent(OpenOneOfFivePanel& panel) const {
    panel.CloseNowSelect();
    Resize(ImageBg, OpenOneOfFivePanel::kSelectedHeight);
    SetShown(TransOutLine.get(), true);
    SetShown(Btn_Player, true);
    panel.NowSelect = index;
    panel.NowSelectId = rewardId;
}

void OpenOneOfFivePanel::OpenPanel(int time) {
    // Kept until the player confirms, when it decides which guide key is sent.
    getTime = time;
    sceneObject().setActive(true);
    if (auto* o = root1.get()) o->setActive(true);
    if (auto* o = root2.get()) o->setActive(false);
    if (auto* o = particleSystem.get()) o->setActive(true);
    invoke("Show", kShowDelay, [this] { Show(); });

    // The list is rebuilt on each opening, so that a second opening doesn't append the same cards
    // again.
    allRewardItems.clear();
    for (int i = 0; i < static_cast<int>(rewards.size()); ++i) {
        engine::Transform* card = rewards[static_cast<std::size_t>(i)].get();
        if (!card) continue;
        ThisRewardItem item;
        item.Trans = card;
        item.index = i;
        item.rewardId =
            i < static_cast<int>(kRewardIds.size()) ? kRewardIds[static_cast<std::size_t>(i)] : "";
        if (engine::Transform* bg = card->find("bg")) {
            item.ImageBg = bg->sceneObject().getComponent<engine::Image>();
            item.Btn_Select = bg->sceneObject().getComponent<engine::Button>();
        }
        item.TransOutLine = card->find("outline");
        if (engine::Transform* play = card->find("Button_play"))
            item.Btn_Player = play->sceneObject().getComponent<engine::Button>();
        allRewardItems.push_back(item);
    }
    for (std::size_t i = 0; i < allRewardItems.size(); ++i) {
        if (auto* select = allRewardItems[i].Btn_Select.get()) {
            // The panel can be opened more than once. Without this, each opening would add another
            // handler to the same button.
            select->onClick().removeAllListeners();
            // The handler keeps an index and not a pointer, since clearing and refilling the
            // vector would leave a pointer into it dangling.
            select->onClick().addListener([this, i] {
                if (i < allRewardItems.size()) allRewardItems[i].BtnSelectEvent(*this);
            });
        }
    }
    if (auto* confirm = Btn_Confirm.get()) {
        confirm->onClick().removeAllListeners();
        confirm->onClick().addListener([this] { BtnConfirmEvent(); });
    }
}

void OpenOneOfFivePanel::Show() {
    // From here on a key press skips the wait; before this, update ignores input.
    isCanShip = true;
    if (auto* o = show.get()) o->setActive(true);
    // A skip doesn't cancel this timer. When it fires later, ShowRoot2 just sets the same page
    // state again.
    invoke("ShowRoot2", kShowSeconds, [this] { ShowRoot2(); });
}

void OpenOneOfFivePanel::update() {
    if (isCanShip && engine::Input::anyKeyDown()) ShowRoot2();
}

void OpenOneOfFivePanel::ShowRoot2() {
    // Stops key presses on the card page from running this again.
    isCanShip = false;
    if (auto* o = show.get()) o->setActive(false);
    if (auto* o = root1.get()) o->setActive(false);
    if (auto* o = root2.get()) o->setActive(true);
}

void OpenOneOfFivePanel::CloseNowSelect() {
    // Also covers an empty list: with NowSelect 0 and no cards, 0 >= 0 returns before the vector
    // is read.
    if (NowSelect < 0 || NowSelect >= static_cast<int>(allRewardItems.size())) return;
    const ThisRewardItem& item = allRewardItems[static_cast<std::size_t>(NowSelect)];
    Resize(item.ImageBg, kCardHeight);
    SetShown(item.TransOutLine.get(), false);
    SetShown(item.Btn_Player, false);
}

// Sends the choice through confirmGuard_. The guide key and hero id are copied into the callbacks,
// so a later change of NowSelectId, such as the reset in ClosePanel, can't alter them.
void OpenOneOfFivePanel::BtnConfirmEvent() {
    const int time = getTime;
    const std::string guide = time == kFirstGift ? kFirstGuide : kSecondGuide;
    const std::string hero = NowSelectId;
    // The second callback may run after the panel is gone, so it holds a reference that it can
    // test before closing.
    const engine::Ref<OpenOneOfFivePanel> self = this;
    confirmGuard_.Send(
        [guide, hero](RequestGuard::Done done) {
            AccountManager::Instance().NoviceGuideReward(guide, hero, done);
        },
        [self, guide] {
            const AccountManager& account = AccountManager::Instance();
            LobbyUIController* lobby = LobbyUIController::Instance();
            // The popup needs both the lobby and the reward data. If either is absent it is
            // skipped, but the panel still closes and the guide step is still marked as done.
            if (auto* popup = lobby ? lobby->RewardOnLobbyPanel.get() : nullptr;
                popup && account.NoviceGuideRewardData)
                popup->OpenPanel(account.NoviceGuideRewardData->body.reward);
            if (self) self->ClosePanel();
            PlayerData::NoviceGuide[guide] = 1;
        });
}

void OpenOneOfFivePanel::ClosePanel() {
    sceneObject().setActive(false);
    isCanShip = false;
    // Drops a pending Show or ShowRoot2, which would otherwise change the pages after closing.
    cancelInvoke();
    // Going through BtnSelectEvent also shrinks the card chosen before and resets NowSelectId. If
    // card 3 was selected, it is shrunk first and then card 0 grows, ready for the next opening.
    if (!allRewardItems.empty()) allRewardItems.front().BtnSelectEvent(*this);
    // Needed for an empty list, where no card was there to set it.
    NowSelect = 0;
}

}  // namespace game
