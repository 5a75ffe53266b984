/*
 * Holds the process-wide screen size and keep-awake flag, which start at the reference size and
 * off until someone sets them.
 */
#include "engine/gfx/Screen.h"

namespace engine {
namespace {

struct ScreenSize {
    int width = Screen::kReferenceWidth;
    int height = Screen::kReferenceHeight;
    bool keepAwake = false;
};

ScreenSize& screenSize() {
    // Built on first use, so it is ready even when called while other globals are being
    // initialised.
    static ScreenSize size;
    return size;
}

}  // namespace

int Screen::width() {
    return screenSize().width;
}
int Screen::height() {
    return screenSize().height;
}

void Screen::setSize(int width, int height) {
    if (width < 1 || height < 1) return;
    screenSize().width = width;
    screenSize().height = height;
}

bool Screen::keepAwake() {
    return screenSize().keepAwake;
}
void Screen::setKeepAwake(bool awake) {
    screenSize().keepAwake = awake;
}

}  // namespace engine
