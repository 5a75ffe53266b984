#pragma once
// The server's tables. Created on first open; the version in the file's
// user_version guards against opening a file made by an incompatible server.

#include "server/Database.h"

namespace game {

class Schema {
public:
    static constexpr int kVersion = 1;
    // Creates what is missing; throws DatabaseError for a file of another version.
    static void apply(Database& db);
};

}  // namespace game
