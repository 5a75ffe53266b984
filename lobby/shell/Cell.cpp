/*
 * Fills a carousel cell with one chapter's record and keeps its pose in step with the scroll. An
 * index given to updateContent is resolved to a record through the ScrollView on the snap view,
 * and UpdateContent draws it. Presses go back the other way, through that ScrollView's context.
 * Open or locked is judged against PlayerData::LockLevelCount, which the cell reads but does not
 * change.
 */
#include "lobby/shell/Cell.h"

#include <string>

#include "core/state/PlayerData.h"
#include "engine/scene/SceneObject.h"
#include "lobby/shell/LobbyText.h"
#include "lobby/shell/LobbyUIController.h"
#include "lobby/shell/ScrollView.h"

namespace game {
namespace {

constexpr int kSecondsPerMinute = 60;

ScrollView* Carousel(engine::SnapScrollView* view) {
    return view ? view->getComponent<ScrollView>() : nullptr;
}

std::string Fill(std::string text, const std::string& hole, const std::string& value) {
    if (const auto at = text.find(hole); at != std::string::npos) text.replace(at, hole.size(), value);
    return text;
}

}  // namespace

std::string Cell::RecordText(int seconds) {
    const std::string text = LobbyText::Get("ui_longest_survived");
    // Minutes go in first, then seconds: 59 gives 0 and 59, 60 gives 1 and 0. A text without a
    // hole stays as it is.
    return Fill(Fill(text, "{0}", std::to_string(seconds / kSecondsPerMinute)), "{1}",
                std::to_string(seconds % kSecondsPerMinute));
}

void Cell::start() {
    if (auto* press = button.get()) {
        press->onClick().addListener([this] {
            // View and index are read at press time, so a cell reused for another chapter reports
            // the current one.
            if (ScrollView* carousel = Carousel(view())) {
                if (carousel->context().OnCellClicked) carousel->context().OnCellClicked(index(), [] {});
            }
        });
    }
}

void Cell::updateContent(int index) {
    const ScrollView* carousel = Carousel(view());
    if (const ItemData* data = carousel ? carousel->item(index) : nullptr) UpdateContent(*data);
}

void Cell::UpdateContent(const ItemData& data) {
    if (auto* text = message.get()) text->setText(std::to_string(data.LevelId) + "." + data.LevelName);
    // The chapter the last fight opened gets the effect, once.
    if (PlayerData::IsUnlockNewMap && PlayerData::LockLevelCount == data.LevelId) {
        if (auto* fx = Fx.get()) fx->setActive(true);
        PlayerData::IsUnlockNewMap = false;
    }
    // With LockLevelCount 3, chapters 1 to 3 are open and 4 is masked.
    const bool open = PlayerData::LockLevelCount >= data.LevelId;
    if (auto* mark = lockImage.get()) mark->setActive(!open);
    if (auto* picture = image.get()) {
        if (data.LevelId <= kMapPictures) picture->setSprite("MapIcon/" + std::to_string(data.LevelId));
        picture->setLook(open ? engine::ImageLook::Normal : LobbyUIController::MASK_material);
    }
    if (auto* best = record.get()) {
        best->sceneObject().setActive(open);
        best->setText(RecordText(data.Record));
    }
}

void Cell::updatePosition(float position) {
    // Kept even when the animator can't play, so onEnable can sample the pose again.
    currentPosition = position;
    SnapScrollCell::updatePosition(position);
    if (auto* anim = animator.get(); anim && anim->sceneObject().activeInHierarchy()) {
        anim->play(kScrollState, position);
        // Speed 0 holds the sampled pose; otherwise the clip would run on from it.
        anim->setSpeed(0);
    }
}

void Cell::onEnable() {
    updatePosition(currentPosition);
}

void Cell::onDisable() {
    if (auto* fx = Fx.get()) fx->setActive(false);
}

}  // namespace game
