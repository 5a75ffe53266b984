/*
 * Splits CSV text into rows of cells in one forward pass. rows calls readRow until the text ends;
 * readRow collects cells and consumes the separator after each, and readCell chooses the quoted or
 * plain reader by the first character. They share one position and a line counter, which also
 * advances inside quoted cells so that reported lines match the source.
 */
#include "tools/tabc/CsvReader.h"

namespace game::tabc {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {
        if (text_.substr(0, kByteOrderMark.size()) == kByteOrderMark)
            text_.remove_prefix(kByteOrderMark.size());
    }

    std::vector<CsvRow> rows() {
        std::vector<CsvRow> out;
        while (pos_ < text_.size()) {
            // The line is taken before reading, since a quoted cell can carry the row over several
            // lines.
            CsvRow row{line_, {}};
            readRow(row.cells);
            // A line holding just a pair of quotes is not blank: it gives a row with one empty
            // cell.
            const bool blank = row.cells.size() == 1 && row.cells[0].empty() && !lastCellQuoted_;
            if (!blank) out.push_back(std::move(row));
        }
        return out;
    }

private:
    // Reads cells up to and including the end of the row.
    void readRow(std::vector<std::string>& cells) {
        while (true) {
            cells.push_back(readCell());
            if (pos_ >= text_.size()) return;
            const char c = text_[pos_++];
            // After a comma another cell is always read, so "a," gives two cells, the second
            // empty.
            if (c == ',') continue;
            if (c == '\r' && pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
            ++line_;
            return;
        }
    }

    std::string readCell() {
        lastCellQuoted_ = pos_ < text_.size() && text_[pos_] == '"';
        return lastCellQuoted_ ? readQuoted() : readPlain();
    }

    std::string readPlain() {
        const std::size_t start = pos_;
        // A carriage return ends the cell only when a line feed follows; alone it is kept as
        // content.
        while (pos_ < text_.size() && text_[pos_] != ',' && text_[pos_] != '\n' &&
               !(text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n')) {
            if (text_[pos_] == '"')
                throw CsvError(line_, "a quote inside a cell that does not start with one");
            ++pos_;
        }
        return std::string(text_.substr(start, pos_ - start));
    }

    std::string readQuoted() {
        // An unclosed quote swallows the rest of the text, so the error names the line where the
        // cell began.
        const int startLine = line_;
        ++pos_;  // opening quote
        std::string cell;
        while (true) {
            if (pos_ >= text_.size()) throw CsvError(startLine, "a quoted cell is never closed");
            const char c = text_[pos_++];
            if (c == '"') {
                // A doubled quote stands for one: "a""b" reads as a"b.
                if (pos_ < text_.size() && text_[pos_] == '"') {
                    cell.push_back('"');
                    ++pos_;
                    continue;
                }
                break;
            }
            if (c == '\n') ++line_;
            cell.push_back(c);
        }
        if (pos_ < text_.size() && text_[pos_] != ',' && text_[pos_] != '\n' && text_[pos_] != '\r') {
            throw CsvError(line_, "text after the closing quote of a cell");
        }
        return cell;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;
    bool lastCellQuoted_ = false;
};

}  // namespace

std::vector<CsvRow> readCsv(std::string_view text) {
    return Parser(text).rows();
}

}  // namespace game::tabc
