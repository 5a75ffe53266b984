/*
 * Turns the text of the tutorial step file into guide records and refuses keys it does not know.
 * Load fetches the text and hands it to Parse, which works down from the root to each guide and
 * each step, checking an object's keys before reading its values. A failed check throws a message
 * that names the place, and Parse turns it into an error with an empty list, so one bad field
 * drops all the guides. Load logs the error and returns only the list.
 */
#include "lobby/shell/GuideStepLoader.h"

#include <nlohmann/json.hpp>

#include <set>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/res/Resources.h"

namespace game {
namespace {

using Json = nlohmann::json;

// Separate from the JSON library's exceptions, so that Parse can report a wrong layout without the
// "not JSON" prefix.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The where text opens the message: a key "tipp" in the first step of guide_character gives:
// guide_character step 0 has an unknown key "tipp".
void OnlyKeys(const Json& object, const std::set<std::string>& known, const std::string& where) {
    if (!object.is_object()) throw FormatError(where + " is not an object");
    for (const auto& [key, value] : object.items()) {
        if (!known.count(key)) throw FormatError(where + " has an unknown key \"" + key + "\"");
    }
}

// Returns a reference into the parsed document, so it is valid only while Parse still holds the
// root.
const Json& Required(const Json& object, const char* key, const std::string& where) {
    const auto it = object.find(key);
    if (it == object.end()) throw FormatError(where + " has no \"" + key + "\"");
    return *it;
}

engine::Vec2 Vector(const Json& value, const std::string& where) {
    // The size is tested before the elements, so value[0] and value[1] are read only when both
    // exist.
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        throw FormatError(where + " is not a pair of numbers");
    return {value[0].get<float>(), value[1].get<float>()};
}

// Only a missing key gives the fallback. A value that cannot be converted is an error, rethrown
// with the field's name because the library's own exception would be reported as "not JSON".
template <class T>
T Value(const Json& object, const char* key, T fallback, const std::string& where) {
    const auto it = object.find(key);
    if (it == object.end()) return fallback;
    try {
        return it->get<T>();
    } catch (const Json::exception&) {
        throw FormatError(where + "." + key + " has the wrong type");
    }
}

GuideData Step(const Json& step, const std::string& where) {
    static const std::set<std::string> kKeys = {
        "index",          "target",      "child",     "tip",        "canSave", "fingerOffset",
        "fingerRotation", "fingerScale", "tipOffset", "maskOffset", "next"};
    OnlyKeys(step, kKeys, where);
    GuideData data;
    const Json& index = Required(step, "index", where);
    const Json& target = Required(step, "target", where);
    // The type is tested first so that get<int> is not called on a string or a fraction. Index 0
    // is allowed.
    if (!index.is_number_integer() || index.get<int>() < 0)
        throw FormatError(where + ".index is not a step number");
    if (!target.is_string() || target.get<std::string>().empty())
        throw FormatError(where + ".target is not a path");
    data.index = index.get<int>();
    data.targetTraPath = target.get<std::string>();
    // Presence sets the flag, so "child": 0 means the first child, while no key means the target
    // itself.
    if (step.contains("child")) {
        data.IsGetChlid = true;
        data.ChlidIndex = Value<int>(step, "child", 0, where);
    }
    // The key alone opens the tip box, whatever id it holds.
    if (step.contains("tip")) {
        data.OpenTip = true;
        data.TipText = Value<std::string>(step, "tip", "", where);
    }
    data.CanSave = Value<bool>(step, "canSave", true, where);
    if (step.contains("next")) {
        data.NextIndex = Value<int>(step, "next", 0, where);
        // Steps can only lead forward: after index 9, a next of 10 is accepted and 9 is refused.
        if (data.NextIndex <= data.index) throw FormatError(where + ".next is not a later step");
    }
    if (step.contains("fingerOffset"))
        data.tipClickOffset = Vector(step["fingerOffset"], where + ".fingerOffset");
    data.tipClickRotation = Value<float>(step, "fingerRotation", 0, where);
    // One number scales both x and y; z stays 1.
    const float scale = Value<float>(step, "fingerScale", 1, where);
    data.tipClickScale = {scale, scale, 1};
    if (step.contains("tipOffset")) data.tipRootOffset = Vector(step["tipOffset"], where + ".tipOffset");
    if (step.contains("maskOffset")) data.MaskOffset = Vector(step["maskOffset"], where + ".maskOffset");
    return data;
}

Guides Guide(const Json& guide, const std::string& where) {
    OnlyKeys(guide, {"name", "steps"}, where);
    const Json& name = Required(guide, "name", where);
    const Json& steps = Required(guide, "steps", where);
    if (!name.is_string() || name.get<std::string>().empty())
        throw FormatError(where + ".name is not a name");
    if (!steps.is_array()) throw FormatError(where + ".steps is not a list");
    Guides result{name.get<std::string>(), {}};
    // Messages count steps by their place in the list from 0, which can differ from the step's
    // "index".
    for (std::size_t i = 0; i < steps.size(); ++i)
        result.GuideDatas.push_back(Step(steps[i], result.Name + " step " + std::to_string(i)));
    return result;
}

}  // namespace

GuideStepLoader::Result GuideStepLoader::Parse(std::string_view json) {
    Result result;
    try {
        // Has to outlive the loop below, since guides and the values read from it are references
        // into it.
        const Json root = Json::parse(json);
        OnlyKeys(root, {"guides"}, "the step file");
        const Json& guides = Required(root, "guides", "the step file");
        if (!guides.is_array()) throw FormatError("\"guides\" is not a list");
        for (std::size_t i = 0; i < guides.size(); ++i)
            result.guides.push_back(Guide(guides[i], "guide " + std::to_string(i)));
    } catch (const Json::exception& e) {
        // Replaces the whole result, so guides read before the failure are dropped too.
        result = {{}, std::string("not JSON: ") + e.what()};
    } catch (const FormatError& e) {
        result = {{}, e.what()};
    }
    return result;
}

std::vector<Guides> GuideStepLoader::Load() {
    const std::optional<std::string> text = engine::Resources::loadText(kResourcePath);
    if (!text) {
        engine::Log::error(std::string("guide: no step file ") + kResourcePath +
                           "; no tutorial step will show");
        return {};
    }
    Result result = Parse(*text);
    // Parse has already emptied the list in this case, so the return below gives no guides.
    if (!result.error.empty())
        engine::Log::error(std::string("guide: ") + kResourcePath + ": " + result.error +
                           "; no tutorial step will show");
    // A member of a local is not moved on return by itself; without std::move the list would be
    // copied.
    return std::move(result.guides);
}

}  // namespace game
