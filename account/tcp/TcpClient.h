#pragma once
// Connects to an endpoint and turns each connection into a session. Connect
// completions, receives, sends and every callback run on the client's I/O thread.
// Destroy the client outside its own callbacks; its sessions end with it.

#include "account/tcp/IPacker.h"
#include "account/tcp/TcpBase.h"

#include <functional>
#include <string>

namespace game {

class TcpClient : public TcpBase {
public:
    explicit TcpClient(SocketOptions options = {});
    ~TcpClient() override;

    // A connect when every connection is in use fails at once (OnConnectFailed)
    // rather than blocking the caller.
    void Connect(const std::string& ipAddress, unsigned short port);
    void Connect(const boost::asio::ip::address& address, unsigned short port);
    void Connect(const boost::asio::ip::tcp::endpoint& endpoint);

    // Ends every session and pending connect without raising events, then joins
    // the I/O thread. The destructor calls it.
    void Shutdown();

    SafeCallback<std::shared_ptr<ISession>> OnConnected;
    SafeCallback<> OnConnectFailed;
    // Makes the packers of each new session (send first, then receive). Set it
    // before connecting.
    std::function<std::unique_ptr<IPacker>()> PackerCreator;

private:
    void StartConnect(const boost::asio::ip::tcp::endpoint& endpoint);
    void ProcessConnect(const std::shared_ptr<boost::asio::ip::tcp::socket>& socket,
                        const boost::system::error_code& error);
    void FailConnect(const std::shared_ptr<boost::asio::ip::tcp::socket>& socket);
    void RaiseConnectFailedLater();
    std::unique_ptr<IPacker> MakePacker();

    std::unordered_set<std::shared_ptr<boost::asio::ip::tcp::socket>> _connecting;
};

}  // namespace game
