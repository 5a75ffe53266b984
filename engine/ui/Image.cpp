/*
 * Draws a sprite or a plain coloured rectangle. The material and the look settle the transform and
 * colour first, then the shape goes to the draw list as one quad or, for a partial fill, as a
 * triangle fan. The target rectangle is worked out again on each draw, so the setters have nothing
 * to refresh.
 */
#include "engine/ui/Image.h"

#include "engine/scene/SceneObject.h"

#include <vector>

#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

constexpr float kLockDim = 0.7f;
constexpr float kMaskDim = 0.35f;

// Alpha passes through unchanged. Mask only darkens: (1, 0.5, 0) becomes (0.35, 0.175, 0). Lock
// greys first and then dims.
Color applyLook(Color c, ImageLook look) {
    if (look == ImageLook::Grey || look == ImageLook::Lock) {
        const float l = luminance(c.r, c.g, c.b);
        c = {l, l, l, c.a};
    }
    const float dim = look == ImageLook::Lock ? kLockDim : look == ImageLook::Mask ? kMaskDim : 1.0f;
    return {c.r * dim, c.g * dim, c.b * dim, c.a};
}

// Greys the texels as applyLook greys the colour. Dimming is left out here because the colour
// already carries it.
TextureLook textureLook(ImageLook look) {
    return look == ImageLook::Grey || look == ImageLook::Lock ? TextureLook::Greyscale : TextureLook::Normal;
}

}  // namespace

Component* Image::cloneInto(SceneObject& copy) const {
    return cloneAs(*this, copy);
}

void Image::setNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite_) return;
    rt->setSize(sprite_->size());
}

Rect Image::drawRect() const {
    // The pointer is used unchecked, so callers must test rectTransform() first, as draw() does.
    Rect r = rectTransform()->rect();
    if (!preserveAspect_ || !sprite_ || sprite_->region.width <= 0 || sprite_->region.height <= 0) return r;
    const float aspect = sprite_->region.width / sprite_->region.height;
    // A square sprite in a 200 by 100 rectangle gives 2 > 1, so the width drops to 100 and x moves
    // by 50 to stay centred.
    if (r.width / r.height > aspect) {
        const float w = r.height * aspect;
        r.x += (r.width - w) / 2;
        r.width = w;
    } else {
        const float h = r.width / aspect;
        r.y += (r.height - h) / 2;
        r.height = h;
    }
    return r;
}

void Image::draw(const DrawContext& base) const {
    if (!rectTransform()) return;
    // A spinning look turns the picture about its own centre.
    DrawContext context = base;
    if (const float turn = material() ? material()->rotationDegrees() : 0; turn != 0) {
        const Rect box = rectTransform()->rect();
        const Vec2 centre{box.x + box.width / 2, box.y + box.height / 2};
        // The rightmost step applies first: centre to the origin, turn, move back, then the usual
        // mapping to the target.
        context.toTarget = base.toTarget * Affine2D::translation(centre) * Affine2D::trs({}, turn, {1, 1}) *
                           Affine2D::translation(-centre);
    }
    const Color color = applyLook(drawColor(context.alpha), look_);
    if (color.a <= 0) return;
    const Rect r = drawRect();
    if (!context.visible(r)) return;
    const Texture* texture = sprite_ ? sprite_->texture.get() : nullptr;
    const TextureLook tl = textureLook(look_);
    // A full straight fill is the whole rectangle, so it takes the cheaper quad path. The
    // comparison depends on the order of FillMethod's values.
    if (type_ == ImageType::Simple || (fill_.amount >= 1 && fill_.method <= FillMethod::Vertical)) {
        Vec2 corners[4];
        context.rectCorners(r, corners);
        context.list.addQuad(texture, corners, sprite_ ? sprite_->uv() : UvRect{}, color, tl);
        return;
    }
    const std::vector<Vec2> fan = fillFan(fill_);
    // Fewer than three points enclose no area, and fan.size() - 2 below would wrap around for less
    // than two.
    if (fan.size() < 3) return;
    const UvRect uv = sprite_ ? sprite_->uv() : UvRect{};
    const SDL_Color c = toSdlColor(color);
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(fan.size());
    for (const Vec2& p : fan) {
        const Vec2 target = context.toTarget.apply({r.x + p.x * r.width, r.y + p.y * r.height});
        // Texture v runs down from the image's top; the fan's y runs up.
        vertices.push_back({{target.x, target.y}, c, {lerp(uv.u0, uv.u1, p.x), lerp(uv.v1, uv.v0, p.y)}});
    }
    std::vector<int> indices;
    indices.reserve((fan.size() - 2) * 3);
    // The triangles share point 0: five points give (0,1,2), (0,2,3) and (0,3,4).
    for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
        indices.push_back(0);
        indices.push_back(static_cast<int>(i));
        indices.push_back(static_cast<int>(i + 1));
    }
    context.list.addTriangles(texture, vertices, indices, tl);
}

}  // namespace engine
