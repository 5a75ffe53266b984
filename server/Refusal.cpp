/*
 * Maps refusal codes to HTTP statuses in a single switch; refusals by the game's rules count as
 * ordinary answers and share 200.
 */
#include "server/Refusal.h"

namespace game {

int httpStatusFor(RefusalCode code) {
    switch (code) {
        case RefusalCode::BadRequest:
            return 400;
        case RefusalCode::UnknownAccount:
            return 401;
        case RefusalCode::UnknownOperation:
            return 404;
        case RefusalCode::BodyTooLarge:
            return 413;
        case RefusalCode::Internal:
            return 500;
        case RefusalCode::NotEnough:
        case RefusalCode::AlreadyDone:
        case RefusalCode::NotAvailable:
        case RefusalCode::NotAllowed:
            return 200;
    }
    // Reached only by a value outside the enumerators, for example one cast from an int.
    return 500;
}

}  // namespace game
