#pragma once
// The row reader's messages (bad pieces of number lists). Tables parsed side
// by side keep them in a TableNotes and write them afterwards, so the log
// reads in table order whatever thread parsed which table.

#include <string>
#include <vector>

namespace game {

class TableNotes {
public:
    // Keeps the messages written on this thread while it lives.
    TableNotes();
    ~TableNotes();
    TableNotes(const TableNotes&) = delete;
    TableNotes& operator=(const TableNotes&) = delete;

    // To the TableNotes alive on this thread, else straight to the log.
    static void write(std::string message);
    // Writes kept messages to the log, in the order they came.
    static void writeAll(const std::vector<std::string>& messages);

    std::vector<std::string> take() { return std::move(messages_); }

private:
    std::vector<std::string> messages_;
    TableNotes* outer_;
};

}  // namespace game
