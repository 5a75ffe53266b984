/*
 * Finds scene objects by path, reads their components and feeds pointer and key events through the
 * input queue, stepping the runner so that the game handles them. The readers and gestures go
 * through find, which throws with a dump of the tree when a path names nothing. Taps and drags aim
 * at the object's centre on the screen, while press calls the widget's click without any input or
 * frame. Rendering draws the current state into an offscreen target that is kept between captures.
 */
#include "engine/testing/UiDriver.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "engine/app/UiStages.h"
#include "engine/gfx/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPasses.h"

namespace engine {
namespace {

// Down, Move and Up of a gesture share this id, so they count as one pointer.
constexpr int kDriverPointer = 99;

// Cuts at the first slash: "Canvas/Panel/Btn" gives "Canvas" and "Panel/Btn". Without a slash the
// second part is empty, which tryFind takes as the end of the path.
std::pair<std::string_view, std::string_view> splitFirst(std::string_view path) {
    const auto slash = path.find('/');
    if (slash == std::string_view::npos) return {path, {}};
    return {path.substr(0, slash), path.substr(slash + 1)};
}

// Every object of the loaded scenes, inactive ones included, in search order.
std::vector<SceneObject*> allObjects() {
    std::vector<SceneObject*> out;
    SceneManager::findObject(
        [&out](SceneObject& o) {
            out.push_back(&o);
            // Never accepts an object, so the search goes on through all of them.
            return false;
        },
        true);
    return out;
}

// Writes one object and then its children, two spaces deeper for each level. The const Transform
// is enough, as nothing is changed.
void dumpTree(const Transform& t, int depth, std::ostringstream& out) {
    const SceneObject& o = t.sceneObject();
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << o.name();
    if (!o.activeSelf()) out << " [inactive]";
    if (const Text* text = o.getComponent<Text>()) out << " text=\"" << text->text() << "\"";
    if (const Image* image = o.getComponent<Image>()) {
        if (!image->spritePath().empty()) out << " sprite=" << image->spritePath();
        if (image->type() == ImageType::Filled) out << " fill=" << image->fillAmount();
    }
    // Only the unusual state is printed, so a usable button has no mark.
    if (const Button* b = o.getComponent<Button>(); b && !b->interactable()) out << " [not interactable]";
    out << "\n";
    for (int i = 0; i < t.childCount(); ++i) dumpTree(*t.child(i), depth + 1, out);
}

}  // namespace

// Climbs from the object to its root, putting each parent's name in front. Siblings of the same
// name get the same path, and tryFind then returns the first match.
std::string UiDriver::pathOf(const SceneObject& object) {
    std::string path = object.name();
    for (const Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->sceneObject().name() + "/" + path;
    return path;
}

UiDriver::UiDriver(HeadlessRunner& runner) : runner_(runner) {
    UiStages::install(runner_.loop());
}

// Searches twice: first with the path starting at a root, then with it starting at any object. A
// full path therefore wins over a nested object that has the same first name. In both passes a
// candidate without the rest of the path is passed over, so a later object of the same name can
// still match.
SceneObject* UiDriver::tryFind(std::string_view path) const {
    const auto [first, rest] = splitFirst(path);
    for (SceneObject* o : allObjects()) {
        if (o->transform().parent() || o->name() != first) continue;
        if (rest.empty()) return o;
        if (Transform* t = o->transform().find(rest)) return &t->sceneObject();
    }
    // Not from a root: the first object of that name anywhere, then the rest.
    for (SceneObject* o : allObjects()) {
        if (o->name() != first) continue;
        if (rest.empty()) return o;
        if (Transform* t = o->transform().find(rest)) return &t->sceneObject();
    }
    return nullptr;
}

SceneObject& UiDriver::find(std::string_view path) const {
    if (SceneObject* o = tryFind(path)) return *o;
    // The last part of the path, "Btn_close" for "Canvas/Panel/Btn_close". Objects whose names
    // contain it are listed as suggestions.
    const std::string_view last =
        path.substr(path.find_last_of('/') == std::string_view::npos ? 0 : path.find_last_of('/') + 1);
    std::ostringstream message;
    message << "no object at \"" << path << "\".";
    std::vector<std::string> near;
    for (SceneObject* o : allObjects()) {
        if (o->name() == last || o->name().find(last) != std::string::npos) near.push_back(pathOf(*o));
    }
    if (!near.empty()) {
        message << " Objects named like it:";
        for (const auto& n : near) message << " " << n << ";";
    }
    // Dumps with no path, which does not call find and so cannot fail the same way again.
    message << "\n" << dump();
    throw UiDriverError(message.str());
}

std::string UiDriver::text(std::string_view path) const {
    const Text* t = find(path).getComponent<Text>();
    if (!t) throw UiDriverError("no text on \"" + std::string(path) + "\"");
    return t->text();
}

float UiDriver::fill(std::string_view path) const {
    const Image* i = find(path).getComponent<Image>();
    if (!i) throw UiDriverError("no image on \"" + std::string(path) + "\"");
    return i->fillAmount();
}

std::string UiDriver::sprite(std::string_view path) const {
    const Image* i = find(path).getComponent<Image>();
    if (!i) throw UiDriverError("no image on \"" + std::string(path) + "\"");
    return i->spritePath();
}

Color UiDriver::color(std::string_view path) const {
    // Asks for the base class, so images and texts are both accepted.
    const Graphic* g = find(path).getComponent<Graphic>();
    if (!g) throw UiDriverError("no graphic on \"" + std::string(path) + "\"");
    return g->color();
}

bool UiDriver::interactable(std::string_view path) const {
    const Selectable* s = find(path).getComponent<Selectable>();
    if (!s) throw UiDriverError("no button or toggle on \"" + std::string(path) + "\"");
    return s->interactable();
}

bool UiDriver::isShown(std::string_view path) const {
    return find(path).activeInHierarchy();
}

Vec2 UiDriver::screenPoint(std::string_view path) const {
    return screenCentre(find(path));
}

SceneObject* UiDriver::tapAt(Vec2 screen) {
    // What the tap will hit, taken with the layout the player sees now.
    Canvas::fitAllToScreen();
    // Raycasts before the frame runs, because handling the tap may hide, move or destroy what it
    // hit.
    Graphic* hit = raycast(screen);
    Ref<SceneObject> hitObject = hit ? &hit->sceneObject() : nullptr;
    // Down and Up are queued together, so the whole tap is handled in the single step below.
    Input::queuePointer({PointerEvent::Type::Down, kDriverPointer, screen});
    Input::queuePointer({PointerEvent::Type::Up, kDriverPointer, screen});
    runner_.step();
    // Null when the tap hit nothing or the object did not outlive the frame.
    return hitObject.get();
}

bool UiDriver::tap(std::string_view path) {
    SceneObject& target = find(path);
    // An inactive target gets no input and no frame passes.
    if (!target.activeInHierarchy()) return false;
    const Ref<SceneObject> ref(target);
    SceneObject* hit = tapAt(screenPoint(path));
    // The frame may have destroyed either object, so both are checked before their transforms are
    // used.
    if (!hit || !ref) return false;
    // The raycast often hits a child, such as an image inside the button, and that counts as
    // reaching the target.
    return hit->transform().isChildOf(ref->transform());
}

// Takes frames + 2 steps: one for the press, one for each move and one for the release. The start
// point is read once, so the pointer's path stays the same when the object moves along with it.
void UiDriver::drag(std::string_view path, Vec2 delta, int frames) {
    const Vec2 start = screenPoint(path);
    // At least one move, which also keeps the division below from being by zero.
    frames = std::max(1, frames);
    Input::queuePointer({PointerEvent::Type::Down, kDriverPointer, start});
    runner_.step();
    for (int i = 1; i <= frames; ++i) {
        // With a delta of 100 over 10 frames the moves lie 10, 20 and so on up to 100 from the
        // start, so the last one is exactly where the release happens.
        Input::queuePointer({PointerEvent::Type::Move, kDriverPointer,
                             start + delta * (static_cast<float>(i) / static_cast<float>(frames))});
        runner_.step();
    }
    Input::queuePointer({PointerEvent::Type::Up, kDriverPointer, start + delta});
    runner_.step();
}

bool UiDriver::press(std::string_view path) {
    SceneObject& o = find(path);
    if (auto* b = o.getComponent<Button>()) return b->click();
    if (auto* t = o.getComponent<Toggle>()) return t->click();
    throw UiDriverError("no button or toggle on \"" + std::string(path) + "\"");
}

void UiDriver::pressKey(Key key) {
    Input::queueKey(key, true);
    // A step between the two events lets the game see the key held for a frame.
    runner_.step();
    Input::queueKey(key, false);
    runner_.step();
}

std::string UiDriver::dump(std::string_view path) const {
    std::ostringstream out;
    if (!path.empty()) {
        dumpTree(find(path).transform(), 0, out);
        return out.str();
    }
    for (SceneObject* o : allObjects()) {
        // Starts from roots only, as dumpTree reaches the children itself and they would otherwise
        // be printed again.
        if (!o->transform().parent()) dumpTree(o->transform(), 0, out);
    }
    return out.str();
}

OffscreenTarget& UiDriver::render() {
    // The target is made anew when the screen size changes, which ends the life of a reference
    // returned earlier.
    if (!target_ || target_->width() != Screen::width() || target_->height() != Screen::height()) {
        target_ = std::make_unique<OffscreenTarget>(Screen::width(), Screen::height());
    }
    // An invalid target is returned undrawn, so callers check valid() as capture does.
    if (target_->valid()) frame_.render(target_->renderer());
    return *target_;
}

bool UiDriver::capture(const std::string& pngFile) {
    OffscreenTarget& target = render();
    return target.valid() && target.savePng(pngFile);
}

}  // namespace engine
