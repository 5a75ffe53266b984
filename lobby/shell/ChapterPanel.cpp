/*
 * Builds the reward box popup and sends its claim. OpenPanel remembers the chapter and box, fills
 * the row with icons from the award tables and copies the chapter's record. GetRward then judges
 * the box by that copy and asks the server, and the reply closes the popup. ClosePanel empties the
 * row again, so openings and closings need to alternate for the icons to match the box.
 */
#include "lobby/shell/ChapterPanel.h"

#include <cstdlib>

#include "account/AccountManager.h"
#include "core/common/GameDebug.h"
#include "core/data/LobbyTables.h"
#include "core/data/TabGet.h"
#include "core/state/PlayerData.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Widgets.h"
#include "lobby/shell/ChapterRecords.h"
#include "lobby/shell/LobbyScreens.h"
#include "lobby/shell/LobbyText.h"
#include "lobby/shell/LobbyUIController.h"
#include "lobby/shell/RewardIconFactory.h"
#include "lobby/shell/RwardItem.h"

namespace game {
namespace {

namespace w = engine::widgets;
using Vec2 = engine::Vec2;

// Layout, in canvas units.
constexpr Vec2 kBodySize{860, 620};
constexpr Vec2 kTitleSize{800, 90};
constexpr float kTitleY = 230;
constexpr int kTitleFontSize = 56;
constexpr Vec2 kRootSize{800, 180};
constexpr float kRootY = 40;
constexpr Vec2 kCellSize{150, 150};
constexpr Vec2 kCellSpacing{20, 20};
constexpr Vec2 kGetAt{0, -200};
constexpr Vec2 kGetSize{360, 120};
constexpr Vec2 kCloseAt{380, 260};
constexpr Vec2 kCloseSize{80, 80};
constexpr int kButtonFontSize = 48;
constexpr engine::Color kGetColor{0.28f, 0.66f, 0.34f, 1};
constexpr engine::Color kCloseColor{0.62f, 0.24f, 0.22f, 1};

// Creates the popup hidden, with an empty reward row, and binds the refs that the methods check
// before use.
engine::SceneObject& Build(engine::Transform* parent) {
    engine::SceneObject& rootObject = LobbyScreens::Panel(parent, ChapterPanel::kRootName);
    auto& panel = rootObject.addComponent<ChapterPanel>();
    engine::SceneObject& body = LobbyScreens::PanelBody(rootObject, kBodySize);
    engine::Transform& b = body.transform();
    w::text("Title", b, {0, kTitleY}, kTitleSize, LobbyText::Get("ui_rewards"), kTitleFontSize);
    engine::SceneObject& list = w::object("root", b, {0, kRootY}, kRootSize);
    auto& row = list.addComponent<engine::HorizontalLayoutGroup>();
    // The layout group places the icons, so OpenPanel just adds children and sets no positions.
    row.spacing = kCellSpacing.x;
    row.childAlignment = engine::TextAnchor::MiddleCenter;
    // static_cast checks nothing here: the object made above has to carry a RectTransform.
    panel.root = static_cast<engine::RectTransform*>(&list.transform());
    engine::Button& get = w::button("Btn_get", b, kGetAt, kGetSize, kGetColor);
    w::text("Text", get.transform(), {}, kGetSize, LobbyText::Get("ui_claim"), kButtonFontSize);
    panel.Btn_get = &get;
    engine::Button& close = w::button("Btn_close", b, kCloseAt, kCloseSize, kCloseColor);
    w::text("Text", close.transform(), {}, kCloseSize, "X", kButtonFontSize);
    panel.Btn_close = &close;
    rootObject.setActive(false);
    return rootObject;
}

}  // namespace

void ChapterPanel::RegisterPrefab() {
    engine::Prefabs::add(kPrefabPath, Build);
}

void ChapterPanel::start() {
    if (auto* close = Btn_close.get()) {
        close->onClick().addListener([this] { ClosePanel(); });
        // Off from the start; the popup animation's callback in OpenPanel turns it on.
        close->setInteractable(false);
    }
    if (auto* get = Btn_get.get()) get->onClick().addListener([this] { GetRward(); });
}

void ChapterPanel::OpenPanel(int levelId, int boxIndex) {
    openlevel = levelId;
    openBox = boxIndex;
    sceneObject().setActive(true);
    if (engine::Transform* body = transform().child(LobbyScreens::kBodyIndex)) {
        // The callback may come after the panel is gone, hence the Ref instead of this.
        const engine::Ref<ChapterPanel> self(this);
        LobbyUIController::PopupAni(*body, [self] {
            if (ChapterPanel* panel = self.get(); panel && panel->Btn_close)
                panel->Btn_close->setInteractable(true);
        });
    }
    // Chapter and box are first turned into a table key, then into the row. Without a row the
    // popup still opens, but with no icons.
    const static_award_level* award =
        static_award_level::Find(TabGet::Get_static_award_level_ORDERID(levelId, boxIndex));
    if (engine::RectTransform* list = root.get(); list && award) {
        // One RewardId can stand for several reward rows. A key without a row, or an icon that
        // can't be made, is skipped and the others still appear.
        for (int key : TabGet::Get_static_reward_data_ORDERIDs(award->RewardId)) {
            const static_reward_data* row = static_reward_data::Find(key);
            RwardItem* icon = row ? RewardIconFactory::Create(*list) : nullptr;
            if (!icon) continue;
            // ItemId is text in the table; atoi turns "12" into 12 and text without a leading
            // number into 0.
            icon->initData(std::atoi(row->ItemId.c_str()), row->ItemMaxNum, row->ItemType,
                           static_cast<QualityType>(row->ItemQuality));
            rwardItems.emplace_back(icon);
        }
    }
    const auto& all = PlayerData::AllLevelMap;
    // Chapters count from 1 and the vector from 0, so chapter 3 is all[2]. The range check keeps 0
    // or a number past the end from indexing outside it.
    if (levelId >= 1 && levelId <= static_cast<int>(all.size())) {
        openItemData = all[static_cast<std::size_t>(levelId - 1)];
    }
}

void ChapterPanel::ClosePanel() {
    if (auto* close = Btn_close.get()) close->setInteractable(false);
    sceneObject().setActive(false);
    // The icons are children of the row and outlive the hiding, so they are destroyed here;
    // otherwise the next box would add its icons behind the old ones. The refs to them are dropped
    // right after.
    if (engine::RectTransform* list = root.get()) LobbyScreens::DestroyChildren(*list);
    rwardItems.clear();
}

// States "0" and "2" end here with a log entry; "1" goes on to the request.
void ChapterPanel::GetRward() {
    // This refers into openItemData or to the shared "0" string, so the record must not be
    // replaced while state is in use.
    const std::string& state = ChapterRecords::BoxState(openItemData, openBox);
    if (state == ChapterRecords::kNotEarned) {
        GameDebug::LogError("未满足条件");
        return;
    }
    if (state == ChapterRecords::kClaimed) {
        GameDebug::LogError("已领取");
        return;
    }
    // Taken after the state checks, so a refused press never holds the guard. The callback
    // releases it before closing.
    if (!claim_.Begin()) return;
    const engine::Ref<ChapterPanel> self(this);
    AccountManager::Instance().ReceiveLevelAward(openlevel, openBox, [self] {
        if (ChapterPanel* panel = self.get()) {
            panel->claim_.End();
            panel->ClosePanel();
        }
    });
}

}  // namespace game
