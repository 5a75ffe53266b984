#pragma once
// Stand-in for the install-attribution SDK: set-up with the developer key,
// debug mode, start, and events with a text dictionary. Events go to the
// event file and the log; the developer key never does.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Text pairs in the order given, keys unique as in a dictionary.
using EventValues = std::vector<std::pair<std::string, std::string>>;

// Told about install conversion data; the game registers none.
class ConversionListener {
public:
    virtual ~ConversionListener() = default;
    virtual void onConversionDataSuccess(const std::string& json) = 0;
    virtual void onConversionDataFail(const std::string& error) = 0;
};

class Attribution {
public:
    static Attribution& instance();

    void initSdk(std::string devKey, std::string appId, ConversionListener* listener);
    void setIsDebug(bool debug) { debug_ = debug; }
    void startSdk();
    // Events before startSdk() are kept out, as the real SDK drops them (logged).
    void sendEvent(std::string_view name, const EventValues& values);

    bool initialised() const { return initialised_; }
    bool started() const { return started_; }
    bool debug() const { return debug_; }
    bool hasDevKey() const { return !devKey_.empty(); }
    void reset();

private:
    Attribution() = default;

    std::string devKey_;
    std::string appId_;
    ConversionListener* listener_ = nullptr;
    bool initialised_ = false;
    bool started_ = false;
    bool debug_ = false;
};

}  // namespace engine
