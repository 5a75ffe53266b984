#pragma once
// Counts the number a text shows from its current value to a target over some
// seconds of game time, along a curve; ends on exactly the target.

#include <memory>
#include <string_view>

#include "core/state/ChangeType.h"
#include "core/state/ChangeTypeBase.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace game {

class CountingNumber : public engine::Behaviour {
public:
    ChangeType changeType = ChangeType::Linear;  // set with the scene
    engine::Ref<engine::Text> mText;
    int startNum = 100;
    int currTime = 0;  // the value last shown
    int targetNum = 0;
    float duration = 0;
    bool isStartChange = false;
    float time = 0;
    std::unique_ptr<ChangeTypeBase> changeText;

    // Starts counting in `text` from the integer it shows (else from
    // startNum) to targetNum. A second call during a count restarts from the
    // number shown.
    void ChangeTo(engine::Text& text, int targetNum, float duration);
    // An optional sign and one or more decimal digits.
    static bool IsInt(std::string_view text);

protected:
    void update() override { UpdateText(); }

private:
    void UpdateText();
    void Show(int value);
};

}  // namespace game
