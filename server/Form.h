#pragma once
// The form fields of one request, read strictly: a field that a rule needs and
// that is missing, too long or not a whole number refuses the request before
// anything is read or written.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class Form {
public:
    // Longest text a field may carry; ids and keys are far shorter.
    static constexpr std::size_t kMaxFieldLength = 256;

    // The first value of a name wins, as a form reader would take it.
    void set(std::string name, std::string value);

    bool has(std::string_view name) const;
    // A 32-bit whole number in decimal, with an optional sign.
    int integer(std::string_view name) const;
    // A whole number within [min, max].
    int integer(std::string_view name, int min, int max) const;
    // A text of 1 to kMaxFieldLength bytes.
    const std::string& text(std::string_view name) const;
    std::optional<std::string> optionalText(std::string_view name) const;
    // The number when the field is there and is one; never refuses.
    std::optional<int> peekInt(std::string_view name) const;

private:
    const std::string& raw(std::string_view name) const;

    std::map<std::string, std::string, std::less<>> fields_;
};

// Parses decimal text as a 32-bit whole number; nothing when it is not one.
std::optional<int> parseInt(std::string_view text);

}  // namespace game
