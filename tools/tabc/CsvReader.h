#pragma once
// A small CSV reader for the table sources: comma-separated, fields in double
// quotes may hold commas, line breaks and doubled quotes; LF or CRLF line
// ends; a leading UTF-8 byte-order mark is skipped; blank lines are skipped.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace game::tabc {

struct CsvRow {
    int line = 0;  // line of the file where the row starts, from 1
    std::vector<std::string> cells;
};

class CsvError : public std::runtime_error {
public:
    CsvError(int line, const std::string& message) : std::runtime_error(message), line_(line) {}
    int line() const { return line_; }

private:
    int line_;
};

// Throws CsvError for a quote that is never closed or text after a closing quote.
std::vector<CsvRow> readCsv(std::string_view text);

}  // namespace game::tabc
