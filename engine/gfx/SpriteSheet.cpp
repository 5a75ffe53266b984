/*
 * Cuts a texture into a grid of sprites up front, so that asking for a frame is only a bounds
 * check and a lookup. Loading by path fetches the texture from the shared cache and then uses the
 * same cutting step as a ready texture. The frames share the sheet's texture and differ only in
 * name and region.
 */
#include "engine/gfx/SpriteSheet.h"

#include "engine/base/Log.h"

namespace engine {

std::shared_ptr<const SpriteSheet> SpriteSheet::load(std::string_view path, int columns, int rows) {
    auto texture = Sprites::texture(path);
    if (!texture) return nullptr;
    return fromTexture(std::string(path), std::move(texture), columns, rows);
}

std::shared_ptr<const SpriteSheet> SpriteSheet::fromTexture(std::string path,
                                                            std::shared_ptr<const Texture> texture,
                                                            int columns, int rows) {
    if (!texture || columns <= 0 || rows <= 0) {
        Log::error("sprite sheet without image or cells: " + path);
        return nullptr;
    }
    // The constructor is private, which rules out std::make_shared.
    auto sheet = std::shared_ptr<SpriteSheet>(new SpriteSheet());
    sheet->columns_ = columns;
    sheet->rows_ = rows;
    sheet->texture_ = texture;
    // Cells may have fractional sizes: 100 pixels in 3 columns gives about 33.33 each.
    const float cellW = static_cast<float>(texture->width()) / static_cast<float>(columns);
    const float cellH = static_cast<float>(texture->height()) / static_cast<float>(rows);
    const std::string name(lastPathPart(path));
    sheet->frames_.reserve(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            auto sprite = std::make_shared<Sprite>();
            sprite->path = path;
            // With 4 columns, row 1 and column 2 give index 6, the same number frame() takes.
            sprite->name = name + "_" + std::to_string(row * columns + column);
            sprite->texture = texture;
            sprite->region = {static_cast<float>(column) * cellW, static_cast<float>(row) * cellH, cellW,
                              cellH};
            sheet->frames_.push_back(std::move(sprite));
        }
    }
    return sheet;
}

std::shared_ptr<const Sprite> SpriteSheet::frame(int index) const {
    if (index < 0 || index >= frameCount()) return nullptr;
    return frames_[static_cast<std::size_t>(index)];
}

UvRect SpriteSheet::cellUv(int column, int row) const {
    // Equal cells need no pixel size: in a 4 by 2 grid, cell (1, 1) spans u 0.25 to 0.5 and v 0.5
    // to 1.
    const float cw = 1.0f / static_cast<float>(columns_);
    const float ch = 1.0f / static_cast<float>(rows_);
    return {static_cast<float>(column) * cw, static_cast<float>(row) * ch,
            static_cast<float>(column + 1) * cw, static_cast<float>(row + 1) * ch};
}

}  // namespace engine
