/*
 * Runs a text's number towards a target. ChangeTo fixes the start, the target and the curve; each
 * update then adds the frame's time and redraws until the duration is reached, where the target
 * itself is shown and the count ends.
 */
#include "core/state/CountingNumber.h"

#include <charconv>
#include <string>

#include "engine/base/Log.h"
#include "engine/time/Time.h"

namespace game {

bool CountingNumber::IsInt(std::string_view text) {
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

void CountingNumber::ChangeTo(engine::Text& text, int target, float seconds) {
    mText = &text;
    const std::string& shown = text.text();
    if (IsInt(shown)) {
        std::string_view digits = shown;
        if (digits.front() == '+') digits.remove_prefix(1);  // from_chars takes no plus sign
        int value = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // Digits too large for an int pass IsInt but fail here, so startNum keeps its earlier
        // value, as it does for text that is no integer.
        if (error == std::errc{} && end == digits.data() + digits.size()) startNum = value;
    }
    currTime = startNum;
    targetNum = target;
    duration = seconds;
    isStartChange = true;
    time = 0;
    changeText = ChangeTypeBase::Make(changeType, startNum, targetNum, duration);
    if (!changeText) {
        engine::Log::error("CountingNumber: no curve of kind " +
                           std::to_string(static_cast<int>(changeType)) + "; showing the target at once");
    }
}

void CountingNumber::UpdateText() {
    if (!isStartChange) return;
    if (!mText) {  // the text went with its screen
        isStartChange = false;
        changeText.reset();
        return;
    }
    time += engine::Time::deltaTime();
    // A duration of zero or a missing curve skips this branch, so the first update shows the
    // target.
    if (time < duration && changeText) {
        const int value = changeText->ChangeText(time) + startNum;
        // The text is set only when the whole number changes, not on every frame.
        if (value != currTime) {
            currTime = value;
            Show(value);
        }
        return;
    }
    Show(targetNum);
    currTime = targetNum;
    changeText.reset();
    // The next count starts from here if the text then shows no readable integer.
    startNum = targetNum;
    time = 0;
    isStartChange = false;
}

void CountingNumber::Show(int value) {
    mText->setText(std::to_string(value));
}

}  // namespace game
