/*
 * Gives the TCP session its own type, with BaseSession's constructors and behaviour unchanged.
 */
#pragma once

#include "account/tcp/BaseSession.h"

namespace game {

class TcpSession : public BaseSession {
public:
    using BaseSession::BaseSession;
};

}  // namespace game
