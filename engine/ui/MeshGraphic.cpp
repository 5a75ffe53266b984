/*
 * Keeps a widget's triangles cached in local units and turns them into SDL vertices at draw time.
 * mesh() refills the cache through populateMesh() when the dirty flag is set, and draw() applies
 * position, tint and sprite region to a fresh copy, so moving or recolouring the widget needs no
 * rebuild.
 */
#include "engine/ui/MeshGraphic.h"

namespace engine {

void UiMesh::addRect(const Rect& r, Color color) {
    // Indices start after the vertices already present, so a second rectangle in the same mesh
    // uses 4 to 7.
    const int base = static_cast<int>(vertices.size());
    // v is 1 on the bottom edge, so draw() picks the sprite's v1 there and v0 on the top edge.
    vertices.push_back({{r.x, r.y}, color, {0, 1}});
    vertices.push_back({{r.x, r.y + r.height}, color, {0, 0}});
    vertices.push_back({{r.x + r.width, r.y + r.height}, color, {1, 0}});
    vertices.push_back({{r.x + r.width, r.y}, color, {1, 1}});
    addTriangle(base, base + 1, base + 2);
    addTriangle(base, base + 2, base + 3);
}

void UiMesh::addTriangle(int a, int b, int c) {
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
}

const UiMesh& MeshGraphic::mesh() const {
    if (dirty_) {
        mesh_.clear();
        populateMesh(mesh_);
        dirty_ = false;
    }
    return mesh_;
}

void MeshGraphic::draw(const DrawContext& context) const {
    const UiMesh& m = mesh();
    if (m.vertices.empty() || m.indices.empty()) return;
    const Color tint = drawColor(context.alpha);
    if (tint.a <= 0) return;
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(m.vertices.size());
    const UvRect uv = sprite_ ? sprite_->uv() : UvRect{};
    for (const UiVertex& v : m.vertices) {
        const Vec2 p = context.toTarget.apply(v.position);
        const Color c{v.color.r * tint.r, v.color.g * tint.g, v.color.b * tint.b, v.color.a * tint.a};
        vertices.push_back(
            {{p.x, p.y}, toSdlColor(c), {lerp(uv.u0, uv.u1, v.uv.x), lerp(uv.v0, uv.v1, v.uv.y)}});
    }
    // Out-of-range indices would make the whole batch fail to draw.
    const int count = static_cast<int>(m.vertices.size());
    for (int i : m.indices) {
        if (i < 0 || i >= count) return;
    }
    context.list.addTriangles(sprite_ ? sprite_->texture.get() : nullptr, vertices, m.indices);
}

}  // namespace engine
