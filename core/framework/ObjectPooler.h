#pragma once
// Keeps inactive copies of templates for reuse. A caller takes a copy by tag
// and activates it; deactivating it gives it back. Copies that something
// destroyed are passed over.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/framework/ObjectPoolItem.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace game {

class ObjectPooler : public engine::Behaviour {
public:
    std::vector<ObjectPoolItem> itemsToPool;  // set with the scene
    std::vector<engine::Ref<engine::SceneObject>> pooledObjects;

    // The first inactive copy with this tag; else a new copy of the first
    // template with the tag that may grow; else nullptr.
    engine::SceneObject* GetPooledObject(std::string_view tag);

protected:
    // Makes every item's copies in advance, in list order.
    void start() override;

private:
    // A new inactive copy of the item at `index`, appended to the pool.
    engine::SceneObject* AddCopy(std::size_t index);
    // The tag of the item's template (learned from a copy).
    const std::string& TemplateTag(std::size_t index);

    std::vector<std::optional<std::string>> templateTags_;
};

}  // namespace game
