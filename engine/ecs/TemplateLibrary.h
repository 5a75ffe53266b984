#pragma once
// Entity templates from JSON. A file holds one template or an array of them:
//
//   {"name": "digit",
//    "components": {"Position": {"x": 0, "y": 0, "z": -99},
//                   "TextTag": {"part": 0, "recTime": 0},
//                   "Spawner": {"Prefab": "digit"},
//                   "EnemyTag": {}}}
//
// Components and fields go by their registered names; an Entity field names
// another template (or is null). Missing fields keep the type's default.
// build() makes every template entity first and fills them after, so
// references may point forward, backward or round in a cycle. Broken files,
// unknown names and ill-typed values are logged and skipped; the rest loads.

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ecs/Entity.h"

namespace engine {

class World;

class TemplateLibrary {
public:
    TemplateLibrary();
    ~TemplateLibrary();
    TemplateLibrary(const TemplateLibrary&) = delete;
    TemplateLibrary& operator=(const TemplateLibrary&) = delete;

    // Reads the templates of one file's text; false when it is not JSON.
    bool addSource(std::string_view sourceName, std::string_view text);
    // Every *.json file of the folder, in file-name order; returns the number read.
    std::size_t addDirectory(const std::filesystem::path& folder);

    // Turns every template read since the last build into a template entity.
    void build(World& world);

    // The template entity of that name; the null entity (logged) when unknown.
    Entity find(std::string_view name) const;
    bool contains(std::string_view name) const;
    std::size_t size() const { return entities_.size(); }

private:
    struct Definition;

    void fill(World& world, const Definition& definition) const;

    std::vector<std::unique_ptr<Definition>> pending_;
    std::map<std::string, Entity, std::less<>> entities_;
};

}  // namespace engine
