#include "lobby/shell/GuideManager.h"

#include "account/AccountManager.h"
#include "core/state/PlayerData.h"
#include "engine/base/Log.h"
#include "engine/res/Preferences.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "lobby/shell/GuideMask.h"
#include "lobby/shell/GuideStepLoader.h"

namespace game {
namespace {

void CloseMask() {
    if (GuideMask* mask = GuideMask::Self()) mask->Close();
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
        CloseMask();
        return;
    }
    self->StartGuide(guideName, SavedStep(guideName), step);
}

void GuideManager::StartGuide(const std::string& guideName, int index, int thisIndex) {
    GuideMask* mask = GuideMask::Self();
    if (!mask) return;
    // Any call of a running tutorial removes the step on screen, matching or not.
    mask->Close();
    if (index != thisIndex) return;
    const auto guide = DicGuides.find(guideName);
    if (guide == DicGuides.end()) return;
    const GuideData* shown = nullptr;
    for (const GuideData& data : guide->second) {
        if (data.index == index) shown = &data;  // of several, the last
    }
    if (!shown) return;
    mask->Play(*shown);
    if (shown->CanSave) engine::Preferences::instance().setInt(guideName, thisIndex + 1);
}

void GuideManager::CompleteGuide(const std::string& guideName, std::function<void()> action) {
    GuideManager* self = Self();
    if (!self || IsDone(guideName)) return;
    // The flag is set only by the reply: until then, one request is enough.
    if (!self->completing_.insert(guideName).second) return;
    CloseMask();
    engine::Ref<GuideManager> manager = self;
    AccountManager::Instance().NoviceGuide(guideName, [manager, guideName, action = std::move(action)] {
        PlayerData::NoviceGuide[guideName] = 1;
        if (GuideManager* live = manager.get()) live->completing_.erase(guideName);
        if (action) action();
    });
}

}  // namespace game
