/*
 * Turns the list's JSON text into prefab builders, one per look. Parse checks the text and keeps
 * the usable entries, the vector overload of RegisterPrefabs stores a builder under each path, and
 * the overload without arguments feeds it from the asset. Nothing is drawn here: BuildLook runs
 * when a registered prefab is made.
 */
#include "battle/world/BattleEffects.h"

#include <nlohmann/json.hpp>

#include "core/framework/DestroySelf.h"
#include "engine/base/Log.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/res/Resources.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneObject.h"

namespace game {

namespace {

// "Fx/FX_BossDie" gives "FX_BossDie"; a path without a slash is returned whole.
std::string LastPart(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

engine::SceneObject& BuildLook(const EffectLook& look, engine::Transform* parent) {
    engine::SceneObject& object = engine::SceneObject::create(LastPart(look.path), parent);
    object.addComponent<engine::SpriteRenderer>().setSprite(look.path);
    if (look.lifetime > 0) object.addComponent<DestroySelf>().time = look.lifetime;
    return object;
}

}  // namespace

std::vector<EffectLook> BattleEffects::Parse(std::string_view json, std::string_view source) {
    std::vector<EffectLook> looks;
    const nlohmann::json list = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
    // With exceptions off, broken JSON comes back as a discarded value. The order of the tests
    // matters: contains is false for anything but an object, so the lookup after it finds its key.
    if (list.is_discarded() || !list.contains("looks") || !list["looks"].is_array()) {
        engine::Log::error("effects: " + std::string(source) + " needs a \"looks\" array; no effect looks");
        return looks;
    }
    for (const nlohmann::json& entry : list["looks"]) {
        // is_object must come first, as value() throws on other types. A missing lifetime counts
        // as 0 and passes; a null or text one fails.
        const bool wellFormed = entry.is_object() && entry.contains("path") && entry["path"].is_string() &&
                                entry.value("lifetime", nlohmann::json(0)).is_number();
        if (!wellFormed) {
            engine::Log::error("effects: " + std::string(source) + ": an entry needs a \"path\" text and a number " +
                               "\"lifetime\"; skipped: " + entry.dump());
            continue;
        }
        looks.push_back({entry["path"].get<std::string>(), entry.value("lifetime", 0.0f)});
    }
    return looks;
}

std::size_t BattleEffects::RegisterPrefabs(const std::vector<EffectLook>& looks) {
    for (const EffectLook& look : looks) {
        // The look is captured by copy because the builder outlives the vector, which is a
        // temporary when the list comes from the asset.
        engine::Prefabs::add(look.path, [look](engine::Transform* parent) -> engine::SceneObject& {
            return BuildLook(look, parent);
        });
    }
    return looks.size();
}

std::size_t BattleEffects::RegisterPrefabs() {
    const std::optional<std::string> text = engine::Resources::loadText(kListPath);
    if (!text) {
        engine::Log::error(std::string("effects: cannot read ") + kListPath + "; no effect looks");
        return 0;
    }
    return RegisterPrefabs(Parse(*text, kListPath));
}

}  // namespace game
