#pragma once
// A mail cell; the player state lists it.

#include "core/state/IMailItem.h"
#include "engine/scene/Behaviour.h"

namespace game {

class MailItem : public engine::Behaviour, public IMailItem {};

}  // namespace game
