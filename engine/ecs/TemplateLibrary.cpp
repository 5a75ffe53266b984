/*
 * Turns JSON text into template entities in two stages. addSource and addDirectory only parse and
 * queue definitions in pending_; build then creates an entity for each, enters it in entities_ and
 * fills its components through World::addRaw. Field values go through FieldWriter, which checks
 * each JSON value against the registered field before storing its bytes. Lookups see built
 * templates only, so build must run before find.
 */
#include "engine/ecs/TemplateLibrary.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/base/ReadFile.h"
#include "engine/ecs/World.h"

namespace engine {

using Json = nlohmann::json;

// One parsed template waiting for build, which discards it afterwards. The source name serves only
// log messages.
struct TemplateLibrary::Definition {
    std::string name;
    std::string source;
    Json components;
};

namespace {

// Stores JSON values into the raw bytes of one component record, at the offset and with the type
// its FieldInfo gives. It keeps a reference to the name map, so it must not outlive it.
class FieldWriter {
public:
    FieldWriter(const std::map<std::string, Entity, std::less<>>& templates, std::string where)
        : templates_(templates), where_(std::move(where)) {}

    // Writes value into the field of record; false (logged) when it does not fit.
    bool write(const FieldInfo& field, const Json& value, std::byte* record) const {
        std::byte* out = record + field.offset;
        switch (field.kind) {
            case FieldKind::Bool:
                if (!value.is_boolean()) return fail(field, "expected true or false");
                return store(out, value.get<bool>());
            case FieldKind::Int:
                return writeInt(field, value, out);
            case FieldKind::Float:
                // Whole numbers pass too: 3 is stored as 3.0.
                if (!value.is_number()) return fail(field, "expected a number");
                return store(out, value.get<float>());
            case FieldKind::Double:
                if (!value.is_number()) return fail(field, "expected a number");
                return store(out, value.get<double>());
            case FieldKind::Floats:
                return writeFloats(field, value, out);
            case FieldKind::Entity:
                return writeEntity(field, value, out);
        }
        return false;
    }

private:
    template <class T>
    static bool store(std::byte* out, T value) {
        // The record is a plain byte buffer, so values are copied in bytewise; no typed pointer
        // into it is formed and alignment does not matter.
        std::memcpy(out, &value, sizeof(T));
        return true;
    }

    bool writeInt(const FieldInfo& field, const Json& value, std::byte* out) const {
        // A number written with a fraction, such as 3.0, counts as floating point and is refused
        // here.
        if (!value.is_number_integer()) return fail(field, "expected a whole number");
        // Read at 64 bits first, so that 3000000000 is seen to exceed the 32-bit limit of
        // 2147483647 instead of being cut to fit.
        const auto number = value.get<std::int64_t>();
        if (number < std::numeric_limits<std::int32_t>::min() ||
            number > std::numeric_limits<std::int32_t>::max()) {
            return fail(field, "number out of range");
        }
        return store(out, static_cast<std::int32_t>(number));
    }

    bool writeFloats(const FieldInfo& field, const Json& value, std::byte* out) const {
        const bool numbers =
            value.is_array() &&
            std::all_of(value.begin(), value.end(), [](const Json& item) { return item.is_number(); });
        // The length must match exactly, and everything is checked before the first store, so a
        // bad array leaves all the default elements in place.
        if (!numbers || value.size() != field.count) {
            return fail(field, "expected an array of " + std::to_string(field.count) + " numbers");
        }
        for (std::size_t i = 0; i < field.count; ++i) store(out + i * sizeof(float), value[i].get<float>());
        return true;
    }

    bool writeEntity(const FieldInfo& field, const Json& value, std::byte* out) const {
        if (value.is_null()) return store(out, Entity::null());
        if (!value.is_string()) return fail(field, "expected a template name or null");
        // build has already entered every pending name in this map, so a template may refer to
        // itself, to a later one or to one from an earlier build.
        const auto found = templates_.find(value.get<std::string>());
        if (found == templates_.end()) {
            // Unlike the other failures, an unknown name overwrites the default with the null
            // entity.
            store(out, Entity::null());
            return fail(field, "no template named " + value.get<std::string>());
        }
        return store(out, found->second);
    }

    bool fail(const FieldInfo& field, const std::string& why) const {
        Log::error("templates: " + where_ + "." + field.name + ": " + why);
        return false;
    }

    // Refers to the library's own map; nothing is copied.
    const std::map<std::string, Entity, std::less<>>& templates_;
    std::string where_;
};

// Accepts null, true and {} as "just add the tag". Values such as false or {"x": 1} are reported
// by fill, which adds the tag all the same.
bool isEmptyTagValue(const Json& value) {
    return value.is_null() || value == true || (value.is_object() && value.empty());
}

}  // namespace

TemplateLibrary::TemplateLibrary() = default;
TemplateLibrary::~TemplateLibrary() = default;

bool TemplateLibrary::addSource(std::string_view sourceName, std::string_view text) {
    // The last argument turns exceptions off, so malformed text comes back as a discarded value.
    const Json parsed = Json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded()) {
        Log::error("templates: " + std::string(sourceName) + " is not valid JSON; skipped");
        return false;
    }
    // A lone template is wrapped in an array so that one loop serves both file shapes.
    const Json entries = parsed.is_array() ? parsed : Json::array({parsed});
    for (const Json& entry : entries) {
        // The order of the tests matters: indexing a const JSON object with a missing key is
        // undefined, so contains comes first.
        const bool wellFormed = entry.is_object() && entry.contains("name") && entry["name"].is_string() &&
                                (!entry.contains("components") || entry["components"].is_object());
        if (!wellFormed) {
            Log::error("templates: " + std::string(sourceName) +
                       ": a template needs a \"name\" text and a \"components\" object; skipped");
            continue;
        }
        const std::string name = entry["name"].get<std::string>();
        // Names must be unique among both built and queued templates. The first one wins, and
        // build relies on this when it inserts by name.
        const bool taken = contains(name) || std::any_of(pending_.begin(), pending_.end(),
                                                         [&](const auto& d) { return d->name == name; });
        if (taken) {
            Log::error("templates: " + std::string(sourceName) + ": a second template named " + name +
                       "; skipped");
            continue;
        }
        auto definition = std::make_unique<Definition>();
        definition->name = name;
        definition->source = std::string(sourceName);
        // Without a "components" entry the template is still queued, with nothing to add.
        definition->components = entry.value("components", Json::object());
        pending_.push_back(std::move(definition));
    }
    // True means the text parsed, even if each template in it was skipped.
    return true;
}

std::size_t TemplateLibrary::addDirectory(const std::filesystem::path& folder) {
    std::error_code error;
    std::vector<std::filesystem::path> files;
    // With an error code, opening a missing folder does not throw: it yields an end iterator, the
    // loop is skipped and the check below reports it.
    for (const auto& item : std::filesystem::directory_iterator(folder, error)) {
        if (item.is_regular_file() && item.path().extension() == ".json") files.push_back(item.path());
    }
    if (error) {
        Log::error("templates: cannot read the folder " + folder.string() + ": " + error.message());
        return 0;
    }
    // Directory order is unspecified. Sorting makes it repeatable which duplicate name wins and
    // which slot each template gets.
    std::sort(files.begin(), files.end());
    std::size_t read = 0;
    for (const auto& file : files) {
        const auto text = readFileText(file);
        if (!text) {
            Log::error("templates: cannot read " + file.string());
            continue;
        }
        if (addSource(file.filename().string(), *text)) ++read;
    }
    return read;
}

// Creates entities, so it must run on the main thread while no system iterates.
void TemplateLibrary::build(World& world) {
    // Every entity first, so that references resolve in any order.
    for (const auto& definition : pending_) entities_.emplace(definition->name, world.createTemplate());
    // If "a" names "b" and "b" names "a", both entities exist by now and both references resolve.
    for (const auto& definition : pending_) fill(world, *definition);
    pending_.clear();
}

void TemplateLibrary::fill(World& world, const Definition& definition) const {
    // Not checked, because build inserted this name just before.
    const Entity entity = entities_.find(definition.name)->second;
    const std::string where = definition.source + ": " + definition.name;
    for (const auto& [componentName, value] : definition.components.items()) {
        const ComponentInfo* info = world.findComponent(componentName);
        if (!info) {
            Log::error("templates: " + where + ": no component named " + componentName + "; skipped");
            continue;
        }
        if (info->storage == ComponentStorage::Managed) {
            Log::error("templates: " + where + ": " + componentName +
                       " holds scene objects and is added in code; skipped");
            continue;
        }
        if (info->storage == ComponentStorage::Tag) {
            if (!isEmptyTagValue(value))
                Log::error("templates: " + where + ": " + componentName + " is a tag and takes no values");
            // A tag has no bytes to copy, hence the null value.
            world.addRaw(entity, info->id, nullptr);
            continue;
        }
        if (!value.is_object()) {
            Log::error("templates: " + where + ": " + componentName +
                       " needs an object of field values; skipped");
            continue;
        }
        // Starts from a copy of the defaults, so fields the JSON leaves out keep them.
        std::vector<std::byte> record = info->defaultValue;
        const FieldWriter writer(entities_, where + "." + componentName);
        for (const auto& [fieldName, fieldValue] : value.items()) {
            const FieldInfo* field = info->findField(fieldName);
            if (!field) {
                Log::error("templates: " + where + "." + componentName + ": no field named " + fieldName +
                           "; skipped");
                continue;
            }
            // The result is ignored on purpose: a bad field is already logged, and the component
            // is still added with its other fields.
            writer.write(*field, fieldValue, record.data());
        }
        world.addRaw(entity, info->id, record.data());
    }
}

// The map's transparent comparator lets a string_view be looked up without building a string.
Entity TemplateLibrary::find(std::string_view name) const {
    const auto found = entities_.find(name);
    if (found == entities_.end()) {
        Log::error("templates: no template named " + std::string(name));
        return Entity::null();
    }
    return found->second;
}

// Silent, unlike find, and blind to templates still waiting for build.
bool TemplateLibrary::contains(std::string_view name) const {
    return entities_.find(name) != entities_.end();
}

}  // namespace engine
