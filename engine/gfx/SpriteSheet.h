#pragma once
// A texture cut into a grid of equal cells, counted row by row from the top
// left. Frames are sprites named "<sheet>_<index>".

#include <memory>
#include <string_view>
#include <vector>

#include "engine/gfx/Sprite.h"

namespace engine {

class SpriteSheet {
public:
    // nullptr (logged) when the image is missing or the grid is empty.
    static std::shared_ptr<const SpriteSheet> load(std::string_view path, int columns, int rows);
    static std::shared_ptr<const SpriteSheet> fromTexture(std::string path,
                                                          std::shared_ptr<const Texture> texture, int columns,
                                                          int rows);

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    int frameCount() const { return static_cast<int>(frames_.size()); }
    const std::shared_ptr<const Texture>& texture() const { return texture_; }

    // nullptr outside 0..frameCount-1.
    std::shared_ptr<const Sprite> frame(int index) const;
    // The cell at (column, row) in texture coordinates, row 0 at the top.
    UvRect cellUv(int column, int row) const;

private:
    SpriteSheet() = default;

    int columns_ = 0;
    int rows_ = 0;
    std::shared_ptr<const Texture> texture_;
    std::vector<std::shared_ptr<const Sprite>> frames_;
};

}  // namespace engine
