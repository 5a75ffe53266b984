#pragma once
// The server operations the client sent, read from its own log: the request
// layer writes one line per request that leaves ("请求BASEURL----   <address>").

#include <string>
#include <string_view>

namespace startuptest {

// The path of the address ("/game/getStoreData") when the line is a request line, else "".
inline std::string RequestPath(std::string_view line) {
    static constexpr std::string_view kMarker = "请求BASEURL----   ";
    const auto at = line.find(kMarker);
    if (at == std::string_view::npos) return {};
    std::string_view url = line.substr(at + kMarker.size());
    url = url.substr(0, url.find('<'));  // the colour tag that closes the line
    const auto scheme = url.find("://");
    const auto path = url.find('/', scheme == std::string_view::npos ? 0 : scheme + 3);
    return path == std::string_view::npos ? std::string() : std::string(url.substr(path));
}

}  // namespace startuptest
