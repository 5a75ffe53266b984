#pragma once
// A widget that builds its own mesh (in local units) and may narrow which
// pointers it catches, like the tutorial mask with its hole. The mesh is
// rebuilt on the next draw after setVerticesDirty().

#include <memory>
#include <vector>

#include "engine/gfx/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

struct UiVertex {
    Vec2 position;
    Color color = Color::white();
    Vec2 uv;
};

struct UiMesh {
    std::vector<UiVertex> vertices;
    std::vector<int> indices;

    void clear() {
        vertices.clear();
        indices.clear();
    }
    // A quad over a local rectangle, two triangles.
    void addRect(const Rect& rect, Color color);
    void addTriangle(int a, int b, int c);
};

class MeshGraphic : public Graphic {
public:
    void setVerticesDirty() { dirty_ = true; }
    const UiMesh& mesh() const;

    const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<const Sprite> sprite) { sprite_ = std::move(sprite); }

    void draw(const DrawContext& context) const override;

protected:
    MeshGraphic() = default;
    // Fills the mesh; vertex colours are multiplied by the widget's colour.
    virtual void populateMesh(UiMesh& mesh) const = 0;

private:
    mutable UiMesh mesh_;
    mutable bool dirty_ = true;
    std::shared_ptr<const Sprite> sprite_;
};

}  // namespace engine
