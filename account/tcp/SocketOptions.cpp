/*
 * Builds options from a textual listen address and a port; text that does not parse is logged, not
 * thrown, and all fields keep their defaults.
 */
#include "account/tcp/SocketOptions.h"

#include "engine/base/Log.h"

namespace game {

SocketOptions::SocketOptions(const std::string& ipAddress, unsigned short port) {
    boost::system::error_code ec;
    const auto address = boost::asio::ip::make_address(ipAddress, ec);
    if (ec) {
        engine::Log::error("SocketOptions: unreadable listen address '" + ipAddress + "'");
        return;
    }
    ListenIpEndPoint = boost::asio::ip::tcp::endpoint(address, port);
}

}  // namespace game
