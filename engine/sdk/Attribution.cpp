/*
 * Gates events behind a fixed order of calls: initSdk(), then startSdk(), then sendEvent(). Events
 * that pass go to the shared event file as JSON, and reset() closes the gate again by returning
 * every member to its default.
 */
#include "engine/sdk/Attribution.h"

#include "engine/base/Log.h"
#include "engine/sdk/EventFile.h"

namespace engine {
namespace {

constexpr const char* kService = "attribution";

}  // namespace

Attribution& Attribution::instance() {
    static Attribution attribution;
    return attribution;
}

void Attribution::initSdk(std::string devKey, std::string appId, ConversionListener* listener) {
    devKey_ = std::move(devKey);
    appId_ = std::move(appId);
    listener_ = listener;
    initialised_ = true;
    // An empty key only warns; initialised_ is already set, so startSdk() still works.
    if (devKey_.empty()) Log::warning("attribution: no developer key set");
}

void Attribution::startSdk() {
    if (!initialised_) {
        Log::error("attribution: start before initialisation");
        return;
    }
    started_ = true;
    if (debug_) Log::info("attribution: started in debug mode");
}

void Attribution::sendEvent(std::string_view name, const EventValues& values) {
    if (!started_) {
        Log::warning("attribution: event " + std::string(name) + " before start, dropped");
        return;
    }
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    // If a key does repeat, it keeps its first place and takes the last value.
    for (const auto& [key, value] : values) object[key] = value;
    EventFile::instance().append(kService, {{"event", std::string(name)}, {"values", std::move(object)}});
}

void Attribution::reset() { *this = Attribution(); }

}  // namespace engine
