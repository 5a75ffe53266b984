/*
 * Turns the text column stored just before into number lists: '|' separates entries, and in the
 * two-level form ',' separates the cells of each. Both fill functions clear their output first and
 * leave it empty when no non-empty text precedes them. A piece that does not parse still takes its
 * place as 0, so positions stay aligned with the text, and its message goes through TableNotes.
 */
#include "core/data/TableSchema.h"

#include "core/common/VaskAlgo.h"
#include "core/data/TableNotes.h"

namespace game {
namespace {

// each(piece) for the pieces between separators, empty ones kept; views, no copies.
template <class Each>
void forEachPiece(std::string_view text, char separator, Each each) {
    for (std::size_t start = 0;;) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            each(text.substr(start));
            return;
        }
        each(text.substr(start, at - start));
        // Stepping just past the separator makes "1||2" give "1", "" and "2", and a trailing
        // separator give a final empty piece.
        start = at + 1;
    }
}

const std::string* sourceText(const RowCursor& in) {
    return in.previousText && !in.previousText->empty() ? in.previousText : nullptr;
}

std::string where(const RowCursor& in, const std::string& text) {
    return "第" + std::to_string(in.readerIndex) + "行" + std::to_string(in.columnIndex) + "列:" + text;
}

// The message is built only for a bad piece.
template <class Message>
int cellOrZero(std::string_view cell, const Message& message) {
    if (const auto value = VaskAlgo::TryParseInt(cell)) return *value;
    TableNotes::write(message());
    return 0;
}

}  // namespace

void fillIntArray(std::vector<int>& out, const RowCursor& in) {
    out.clear();
    const std::string* text = sourceText(in);
    if (!text) return;
    const auto message = [&] { return "表：" + std::string(in.fullName) + where(in, *text); };
    forEachPiece(*text, '|', [&](std::string_view piece) { out.push_back(cellOrZero(piece, message)); });
}

void fillIntArray2(std::vector<std::vector<int>>& out, const RowCursor& in) {
    out.clear();
    const std::string* text = sourceText(in);
    if (!text) return;
    const auto message = [&] { return where(in, *text); };
    forEachPiece(*text, '|', [&](std::string_view line) {
        // The reference stays valid because out does not grow again until this line's cells are
        // done; "1,2|3" gives {{1, 2}, {3}}.
        std::vector<int>& cells = out.emplace_back();
        forEachPiece(line, ',', [&](std::string_view cell) { cells.push_back(cellOrZero(cell, message)); });
    });
}

}  // namespace game
