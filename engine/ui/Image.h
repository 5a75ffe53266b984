#pragma once
// A sprite (by resource path) over the widget's rectangle, tinted by its
// colour; or a plain coloured rectangle without a sprite. A filled image
// shows the part given by its fill method and amount. Looks stand in for the
// screens' materials: grey (desaturated), lock (grey and dimmed), mask
// (darkened, for closed chapters).

#include <memory>
#include <string>
#include <string_view>

#include "engine/gfx/Sprite.h"
#include "engine/ui/FillGeometry.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Filled };
enum class ImageLook { Normal, Grey, Lock, Mask };

class Image : public Graphic {
public:
    Image() = default;

    Component* cloneInto(SceneObject& copy) const override;

    const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<const Sprite> sprite) { sprite_ = std::move(sprite); }
    // Loads by resource path; a missing image leaves no sprite (logged), an empty path clears it.
    void setSprite(std::string_view path) { sprite_ = Sprites::load(path); }
    // Empty without a sprite.
    std::string spritePath() const { return sprite_ ? sprite_->path : std::string(); }
    std::string spriteName() const { return sprite_ ? sprite_->name : std::string(); }

    ImageType type() const { return type_; }
    void setType(ImageType type) { type_ = type; }
    FillMethod fillMethod() const { return fill_.method; }
    void setFillMethod(FillMethod method) { fill_.method = method; }
    int fillOrigin() const { return fill_.origin; }
    void setFillOrigin(int origin) { fill_.origin = origin; }
    bool fillClockwise() const { return fill_.clockwise; }
    void setFillClockwise(bool clockwise) { fill_.clockwise = clockwise; }
    float fillAmount() const { return fill_.amount; }
    // Clamped to 0..1.
    void setFillAmount(float amount) { fill_.amount = clamp01(amount); }

    ImageLook look() const { return look_; }
    void setLook(ImageLook look) { look_ = look; }
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool preserve) { preserveAspect_ = preserve; }

    // Sizes the rectangle to the sprite's pixels.
    void setNativeSize();

    void draw(const DrawContext& context) const override;

private:
    Rect drawRect() const;

    std::shared_ptr<const Sprite> sprite_;
    ImageType type_ = ImageType::Simple;
    FillSettings fill_;
    ImageLook look_ = ImageLook::Normal;
    bool preserveAspect_ = false;
};

}  // namespace engine
