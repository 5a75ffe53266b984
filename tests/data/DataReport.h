#pragma once
// The problems a check of the data set finds, each naming the table, the row
// (its key) and the column, so a failing test says where to look.

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace game::datacheck {

class Report {
public:
    void add(std::string_view table, int row, std::string_view column, std::string_view what) {
        std::ostringstream line;
        line << table << " row " << row << ", column " << column << ": " << what;
        lines_.push_back(line.str());
    }
    // A problem of a whole table (a missing row, a count).
    void add(std::string_view table, std::string_view what) {
        lines_.push_back(std::string(table) + ": " + std::string(what));
    }

    bool empty() const { return lines_.empty(); }
    const std::vector<std::string>& lines() const { return lines_; }
    std::string text() const {
        std::string out;
        for (const auto& line : lines_) out += line + "\n";
        return out;
    }

private:
    std::vector<std::string> lines_;
};

}  // namespace game::datacheck
