#pragma once
// Reads the tutorials' step lists from the game's step file (data/guides,
// copied into the assets as Guides/guide_steps.json).
//
//   {"guides": [{"name": "guide_character", "steps": [
//       {"index": 9, "target": "Canvas/DownBtns/Tabs/battleBtnBg/battleBtn", "tip": "guide_tip_battle",
//        "fingerOffset": [60, -70], "fingerRotation": 20, "fingerScale": 1,
//        "tipOffset": [0, 260], "maskOffset": [0, 0], "canSave": true, "child": 0}]}]}
//
// Only "index" and "target" are required. "tip" is a static_language_list id
// and opens the tip box; "child" points at that child of the target; "next"
// is the step that follows when it is not index + 1. A key
// the format does not know is an error, so a misspelt field never silently
// falls back to its default.

#include <string>
#include <string_view>
#include <vector>

#include "lobby/shell/GuideData.h"

namespace game {

class GuideStepLoader {
public:
    static constexpr const char* kResourcePath = "Guides/guide_steps.json";

    struct Result {
        std::vector<Guides> guides;
        std::string error;  // empty when the text was read whole
    };

    // The tutorials of a step file's text; on an error none, with the reason.
    // Tip ids stay ids: the tip texts are looked up when a step shows.
    static Result Parse(std::string_view json);
    // The game's step file; a missing or broken one is logged and gives none.
    static std::vector<Guides> Load();
};

}  // namespace game
