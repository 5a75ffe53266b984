#include "lobby/shell/GuideManager.h"

#include "account/AccountManager.h"
#include "core/state/PlayerData.h"
#include "engine/base/Log.h"
#include "engine/res/Preferences.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiPasses.h"
#include "lobby/shell/GuideMask.h"
#include "lobby/shell/GuideStepLoader.h"

namespace game {
namespace {

constexpr int kFramesToAppear = 1;

void CloseMask() {
    if (GuideMask* mask = GuideMask::Self()) mask->Close();
}

// Whether a touch at the target's centre would reach it (or the screen it is part of) were the
// mask not there. A hit on the mask itself (its hole still moving) says nothing.
bool Touchable(const engine::RectTransform& target, const GuideMask& mask) {
    if (!target.sceneObject().activeInHierarchy()) return false;
    const engine::Graphic* hit = engine::raycast(engine::screenCentre(target.sceneObject()));
    if (!hit) return true;
    const engine::Transform& top = hit->transform();
    return top.isChildOf(target) || target.isChildOf(top) || top.isChildOf(mask.transform());
}

}  // namespace

GuideManager& GuideManager::Create() {
    if (GuideManager* live = Self()) return *live;
    engine::SceneObject& object = engine::SceneObject::create(kObjectName);
    engine::SceneManager::dontDestroyOnLoad(object);
    return object.addComponent<GuideManager>();
}

void GuideManager::awake() {
    if (AllGuides.empty()) AllGuides = GuideStepLoader::Load();
    BuildDictionary();
    if (!self_) self_ = this;
}

void GuideManager::BuildDictionary() {
    DicGuides.clear();
    for (const Guides& guide : AllGuides) DicGuides.emplace(guide.Name, guide.GuideDatas);
}

int GuideManager::SavedStep(const std::string& guideName) {
    return engine::Preferences::instance().getInt(guideName, 0);
}

bool GuideManager::IsDone(const std::string& guideName) {
    const auto flag = PlayerData::NoviceGuide.find(guideName);
    return flag != PlayerData::NoviceGuide.end() && flag->second != 0;
}

void GuideManager::GuideStepAction(const std::string& guideName, int step) {
    GuideManager* self = Self();
    if (!self || IsDone(guideName)) return;
    if (!self->DicGuides.count(guideName)) {
        engine::Log::error("guide: no tutorial \"" + guideName + "\" in the step file");
        self->Drop();
        return;
    }
    // A screen that opens again asks again for the step it shows (or waits to show), and one the
    // tutorial walks back to asks for an earlier step: neither removes it.
    if (self->current_ && self->current_->guide == guideName && step <= self->current_->data.index) return;
    self->StartGuide(guideName, SavedStep(guideName), step);
}

void GuideManager::StartGuide(const std::string& guideName, int index, int thisIndex) {
    if (!GuideMask::Self()) return;
    // Any call of a running tutorial removes the step on screen, matching or not.
    Drop();
    if (index != thisIndex) return;
    const auto guide = DicGuides.find(guideName);
    if (guide == DicGuides.end()) return;
    const GuideData* shown = nullptr;
    for (const GuideData& data : guide->second) {
        if (data.index == index) shown = &data;  // of several, the last
    }
    if (!shown) return;
    current_ = Current{guideName, *shown};
    ShowCurrent();
}

void GuideManager::update() {
    if (current_) ++current_->frames;
    ShowCurrent();
}

void GuideManager::ShowCurrent() {
    if (!current_) return;
    GuideMask* mask = GuideMask::Self();
    if (!mask) {
        current_.reset();
        return;
    }
    const engine::RectTransform* target = GuideMask::FindTarget(current_->data);
    if (target) current_->found = true;
    const bool open = mask->sceneObject().activeSelf();
    const bool missing = !target && !current_->found && current_->frames > kFramesToAppear;
    if (missing || (target && Touchable(*target, *mask))) {
        if (open) return;
        mask->Play(current_->data);
        if (!current_->shown && current_->data.CanSave) {
            const int next =
                current_->data.NextIndex >= 0 ? current_->data.NextIndex : current_->data.index + 1;
            engine::Preferences::instance().setInt(current_->guide, next);
        }
        current_->shown = true;
        // A target that could not be placed on the mask closed it: the step is over.
        if (!mask->sceneObject().activeSelf()) current_.reset();
    } else if (open) {
        mask->Close();
    }
}

void GuideManager::Drop() {
    current_.reset();
    CloseMask();
}

void GuideManager::CompleteGuide(const std::string& guideName, std::function<void()> action) {
    GuideManager* self = Self();
    if (!self || IsDone(guideName)) return;
    // The flag is set only by the reply: until then, one request is enough.
    if (!self->completing_.insert(guideName).second) return;
    self->Drop();
    engine::Ref<GuideManager> manager = self;
    AccountManager::Instance().NoviceGuide(guideName, [manager, guideName, action = std::move(action)] {
        PlayerData::NoviceGuide[guideName] = 1;
        if (GuideManager* live = manager.get()) live->completing_.erase(guideName);
        if (action) action();
    });
}

}  // namespace game
