#pragma once
// Paths of a hot-update code set-up the game does not use.

#include <string>

namespace game {

class ILConfig {
public:
    static std::string ILDevelopFilePath() { return {}; }
    // The asset folder followed by the generated-bindings folder.
    static std::string ILDevelopBindingCodePath();
};

}  // namespace game
