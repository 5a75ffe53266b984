/*
 * Appends a fixed folder to the resource root; the raw string keeps its backslashes literal.
 */
#include "core/framework/ILConfig.h"

#include "engine/res/Resources.h"

namespace game {

std::string ILConfig::ILDevelopBindingCodePath() {
    return engine::Resources::root().string() +
           R"(\0A2_Scripts\Framework\Modules\HotfixModule\ILRuntime\Generated)";
}

}  // namespace game
