/*
 * Loads named clips from JSON and plays them on numbered tracks. setAnimation() puts a fresh entry
 * on a track, the animation pass advances its time and fires the completion callbacks, and draw()
 * shows one still sprite chosen from the tracks. The sprite depends on which clips are set, not on
 * their time. Callbacks may change the tracks while they are being advanced, which shapes the loop
 * in advance().
 */
#include "engine/gfx/SkeletonAnimation.h"

#include <nlohmann/json.hpp>

#include <set>

#include "engine/base/Log.h"
#include "engine/res/Resources.h"

namespace engine {
namespace {

// Clip names already reported as missing, so a per-frame call logs once.
bool firstReport(const std::string& key) {
    static std::set<std::string> reported;
    // insert() reports whether the key was new, so the check and the recording are one step.
    return reported.insert(key).second;
}

}  // namespace

std::shared_ptr<const SkeletonData> SkeletonData::load(std::string_view path) {
    const std::string file = std::string(path) + ".json";
    const auto text = Resources::loadText(file);
    if (!text) {
        Log::error("skeleton data missing: " + file);
        return nullptr;
    }
    return parse(path, *text);
}

std::shared_ptr<const SkeletonData> SkeletonData::parse(std::string_view path, std::string_view json) {
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next line
    // tests.
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::error("skeleton data is not a JSON object: " + std::string(path));
        return nullptr;
    }
    auto data = std::make_shared<SkeletonData>();
    data->path_ = std::string(path);
    if (doc.contains("sprite") && doc["sprite"].is_string())
        data->sprite_ = Sprites::load(doc["sprite"].get<std::string>());
    // Only a positive scale replaces the default, because draw() divides by it.
    if (doc.contains("pixelsPerUnit") && doc["pixelsPerUnit"].is_number() &&
        doc["pixelsPerUnit"].get<float>() > 0) {
        data->pixelsPerUnit_ = doc["pixelsPerUnit"].get<float>();
    }
    if (doc.contains("clips") && doc["clips"].is_object()) {
        for (const auto& [name, value] : doc["clips"].items()) {
            // Starts from the defaults, so settings that are absent or of the wrong type leave a
            // usable clip. A clip whose value is not an object is logged but still added.
            SkeletonClip clip{name, kDefaultClipDuration, nullptr};
            if (value.is_object()) {
                if (value.contains("duration") && value["duration"].is_number()) {
                    // A negative duration becomes 0, which makes the clip complete on its first
                    // advance.
                    clip.duration = std::max(0.0f, value["duration"].get<float>());
                }
                if (value.contains("sprite") && value["sprite"].is_string()) {
                    clip.sprite = Sprites::load(value["sprite"].get<std::string>());
                }
            } else {
                Log::error("skeleton clip without settings: " + std::string(path) + " " + name);
            }
            data->clips_.emplace(name, std::move(clip));
        }
    }
    return data;
}

std::shared_ptr<SkeletonData> SkeletonData::make(std::shared_ptr<const Sprite> sprite,
                                                 std::vector<SkeletonClip> clips, float pixelsPerUnit) {
    auto data = std::make_shared<SkeletonData>();
    data->sprite_ = std::move(sprite);
    if (pixelsPerUnit > 0) data->pixelsPerUnit_ = pixelsPerUnit;
    for (auto& clip : clips) {
        // The name is copied first because the clip it comes from is moved in the same call. When
        // two clips share a name, the first one stays.
        std::string name = clip.name;
        data->clips_.emplace(std::move(name), std::move(clip));
    }
    return data;
}

const SkeletonClip* SkeletonData::findClip(std::string_view name) const {
    const auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : &it->second;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::setAnimation(int track, std::string_view name, bool loop) {
    // A negative track is refused; a high one grows the list, and the slots between stay null,
    // which the other methods skip.
    if (track < 0) return nullptr;
    if (tracks_.size() <= static_cast<std::size_t>(track))
        tracks_.resize(static_cast<std::size_t>(track) + 1);
    auto entry = std::make_shared<TrackEntry>();
    entry->animation = std::string(name);
    entry->loop = loop;
    entry->track = track;
    const SkeletonClip* clip = data_ ? data_->findClip(name) : nullptr;
    if (clip) {
        entry->duration = clip->duration;
    } else {
        // An unknown clip still gets an entry with the default duration, so code waiting for its
        // completion is not left hanging.
        entry->duration = SkeletonData::kDefaultClipDuration;
        const std::string owner = data_ ? data_->path() : sceneObject().name();
        if (firstReport(owner + "/" + entry->animation)) {
            Log::error("animation not found: " + entry->animation + " in " + owner);
        }
    }
    // Replaces whatever was playing without calling the completion callbacks of the old entry.
    tracks_[static_cast<std::size_t>(track)] = entry;
    return entry;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::current(int track) const {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<std::size_t>(track)];
}

std::string SkeletonAnimation::currentAnimation(int track) const {
    const auto entry = current(track);
    return entry ? entry->animation : std::string();
}

void SkeletonAnimation::clearTrack(int track) {
    if (track >= 0 && static_cast<std::size_t>(track) < tracks_.size())
        tracks_[static_cast<std::size_t>(track)].reset();
}

void SkeletonAnimation::clearTracks() {
    tracks_.clear();
}

void SkeletonAnimation::advance(float seconds) {
    if (seconds <= 0) return;
    // Goes by index and checks the size again on each round, because a callback may resize or
    // clear tracks_ and invalidate iterators.
    for (std::size_t i = 0; i < tracks_.size(); ++i) {
        // Held, so a callback that replaces the clip does not free it mid-call.
        const std::shared_ptr<TrackEntry> entry = tracks_[i];
        if (!entry || entry->complete) continue;
        entry->time += seconds;
        const float length = entry->duration > 0 ? entry->duration : 0;
        // One long step can complete a loop several times, each with its callbacks. With a
        // duration of 0.5, a time of 0.4 and a step of 1.2, the time reaches 1.6, three
        // completions follow and 0.1 remains.
        while (!entry->complete && entry->time >= length) {
            // A looping clip of length 0 is treated as a single play; subtracting 0 would never
            // end the loop.
            if (entry->loop && length > 0) {
                entry->time -= length;
            } else {
                entry->time = length;
                entry->complete = true;
            }
            // The time and the complete flag are updated before the callbacks, so these see the
            // new state. The entry's own callback runs first, and the shared one still runs if
            // that replaced the clip.
            if (entry->onComplete) entry->onComplete(*entry);
            if (onComplete) onComplete(*entry);
            // The callback may have put another clip on the track.
            if (i >= tracks_.size() || tracks_[i] != entry) break;
        }
    }
}

void SkeletonAnimation::advanceAnimation(float scaledDelta, float unscaledDelta) {
    // A time scale of 0 freezes the tracks, and a negative one does too, since advance() ignores
    // steps that are not positive.
    advance((unscaledTime_ ? unscaledDelta : scaledDelta) * timeScale_);
}

void SkeletonAnimation::onEnable() {
    WorldDrawable::onEnable();
    registerAnimated();
}

void SkeletonAnimation::onDisable() {
    WorldDrawable::onDisable();
    unregisterAnimated();
}

const Sprite* SkeletonAnimation::currentSprite() const {
    if (!data_) return nullptr;
    // The lowest track whose clip has its own sprite wins, even when that clip has already
    // completed; otherwise the sprite of the whole skeleton is used.
    for (const auto& entry : tracks_) {
        if (!entry) continue;
        if (const SkeletonClip* clip = data_->findClip(entry->animation); clip && clip->sprite)
            return clip->sprite.get();
    }
    return data_->sprite().get();
}

void SkeletonAnimation::draw(const DrawContext& context) const {
    const Sprite* sprite = currentSprite();
    const Color color = material_ ? material_->shade(color_) : color_;
    // Must come before data_ is read below: a sprite is only found when data_ is set.
    if (!sprite || color.a <= 0) return;
    // On a canvas one local unit is one reference pixel.
    const float ppu = onScreenLayer() ? 1 : data_->pixelsPerUnit();
    // The sprite is centred on the object: a width of 200 at 100 pixels per unit spans -1 to 1.
    const Vec2 s = sprite->size() / ppu;
    drawSprite(context, sprite, {-s.x / 2, -s.y / 2, s.x, s.y}, color, false, false);
}

}  // namespace engine
