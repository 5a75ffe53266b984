/*
 * Logs a refused parallel job here, which keeps the logger out of the header template.
 */
#include "engine/ecs/SystemContext.h"

#include "engine/base/Log.h"

namespace engine {

void SystemContext::refuseManagedJob() {
    Log::error(
        "entity world: a parallel job lists a managed component, which lives on the main thread; "
        "refused");
}

}  // namespace engine
