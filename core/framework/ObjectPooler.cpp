/*
 * Makes copies in advance, hands out inactive ones and grows the pool when none is free.
 * templateTags_ runs parallel to itemsToPool by index; a tag is filled in by the first copy, or by
 * a probe if there has been none.
 */
#include "core/framework/ObjectPooler.h"

#include "engine/base/Log.h"
#include "engine/scene/Prefabs.h"

namespace game {

void ObjectPooler::start() {
    pooledObjects.clear();
    templateTags_.assign(itemsToPool.size(), std::nullopt);
    for (std::size_t i = 0; i < itemsToPool.size(); ++i) {
        for (int n = 0; n < itemsToPool[i].amountToPool; ++n) {
            // One failure ends this item's loop, as the same path would only fail again; the next
            // items still get their copies.
            if (!AddCopy(i)) break;
        }
    }
}

engine::SceneObject* ObjectPooler::GetPooledObject(std::string_view tag) {
    for (const auto& pooled : pooledObjects) {
        if (pooled && !pooled->activeInHierarchy() && pooled->compareTag(tag)) return pooled.get();
    }
    // Items may have been added since start. Resizing gives them empty tags and keeps the known
    // ones, so each index below is valid.
    templateTags_.resize(itemsToPool.size());
    for (std::size_t i = 0; i < itemsToPool.size(); ++i) {
        if (itemsToPool[i].shouldExpand && TemplateTag(i) == tag) return AddCopy(i);
    }
    return nullptr;
}

engine::SceneObject* ObjectPooler::AddCopy(std::size_t index) {
    const engine::Ref<engine::SceneObject> copy =
        engine::Prefabs::instantiate(itemsToPool[index].objectToPool);
    if (!copy) return nullptr;  // an unknown template is logged by Prefabs
    copy->setActive(false);
    templateTags_[index] = copy->tag();
    pooledObjects.push_back(copy);
    return copy.get();
}

const std::string& ObjectPooler::TemplateTag(std::size_t index) {
    auto& tag = templateTags_[index];
    if (!tag) {
        // No copy made yet: build one to read the template's tag, then drop it.
        const engine::Ref<engine::SceneObject> probe =
            engine::Prefabs::instantiate(itemsToPool[index].objectToPool);
        // A failed probe stores an empty tag, so the template is not built again on the next
        // request.
        tag = probe ? probe->tag() : std::string();
        if (probe) engine::destroy(*probe);
    }
    return *tag;
}

}  // namespace game
