#pragma once
// Stand-in for a 2D skeletal animation runtime: named clips with durations,
// played on tracks, looping or once, with completion callbacks; the figure is
// drawn as one sprite (per clip, or the skeleton's own).
//
// Skeleton data is a small JSON file next to the art, "<path>.json":
//   {"sprite": "Heroes/Hero1", "pixelsPerUnit": 100,
//    "clips": {"Idle": {"duration": 1.0}, "Move": {"duration": 0.6, "sprite": "Heroes/Hero1_move"}}}
// A clip the data lacks still plays (logged once) with a default length, so
// a game step that waits for its end is never left waiting.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/Animated.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/WorldDrawables.h"

namespace engine {

struct SkeletonClip {
    std::string name;
    float duration = 1;
    std::shared_ptr<const Sprite> sprite;  // nullptr: the skeleton's sprite
};

class SkeletonData {
public:
    static constexpr float kDefaultClipDuration = 1;

    // nullptr (logged) when the file is missing or malformed.
    static std::shared_ptr<const SkeletonData> load(std::string_view path);
    static std::shared_ptr<const SkeletonData> parse(std::string_view path, std::string_view json);
    // Data built in code (tests, generated figures).
    static std::shared_ptr<SkeletonData> make(std::shared_ptr<const Sprite> sprite,
                                              std::vector<SkeletonClip> clips, float pixelsPerUnit = 100);

    const std::string& path() const { return path_; }
    const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    const SkeletonClip* findClip(std::string_view name) const;
    const std::map<std::string, SkeletonClip, std::less<>>& clips() const { return clips_; }

private:
    std::string path_;
    std::shared_ptr<const Sprite> sprite_;
    float pixelsPerUnit_ = 100;
    std::map<std::string, SkeletonClip, std::less<>> clips_;
};

// One clip playing on a track. Kept alive by the caller as long as wanted;
// replacing it on its track ends it without completion.
struct TrackEntry {
    std::string animation;
    bool loop = false;
    float duration = 0;
    float time = 0;
    int track = 0;
    bool complete = false;  // a once-clip that reached its end
    // Each time the clip reaches its end (every loop for a looping clip).
    std::function<void(TrackEntry&)> onComplete;
};

class SkeletonAnimation : public WorldDrawable, public Animated {
public:
    SkeletonAnimation() = default;

    void setSkeleton(std::shared_ptr<const SkeletonData> data) { data_ = std::move(data); }
    void setSkeleton(std::string_view path) { data_ = SkeletonData::load(path); }
    const std::shared_ptr<const SkeletonData>& skeleton() const { return data_; }

    std::shared_ptr<TrackEntry> setAnimation(int track, std::string_view name, bool loop);
    // Empty when nothing plays on the track.
    std::string currentAnimation(int track = 0) const;
    std::shared_ptr<TrackEntry> current(int track = 0) const;
    void clearTrack(int track);
    void clearTracks();

    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale; }
    // Advance on unscaled time (for figures on paused panels).
    bool useUnscaledTime() const { return unscaledTime_; }
    void setUseUnscaledTime(bool unscaled) { unscaledTime_ = unscaled; }
    Color color() const { return color_; }
    void setColor(Color color) { color_ = color; }
    // The figure's look, shared by its users; nullptr: plain. Its colour and
    // glow properties shade the figure.
    const std::shared_ptr<Material>& material() const { return material_; }
    void setMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

    // Called for every track's completion, after the entry's own callback.
    std::function<void(TrackEntry&)> onComplete;

    // Moves every track on by `seconds` and calls completions that fall due.
    void advance(float seconds);
    void draw(const DrawContext& context) const override;
    void advanceAnimation(float scaledDelta, float unscaledDelta) override;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    const Sprite* currentSprite() const;

    std::shared_ptr<const SkeletonData> data_;
    std::vector<std::shared_ptr<TrackEntry>> tracks_;
    float timeScale_ = 1;
    bool unscaledTime_ = false;
    Color color_ = Color::white();
    std::shared_ptr<Material> material_;
};

}  // namespace engine
