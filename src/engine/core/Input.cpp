/*
 * Turns input events that arrive between frames into a state that holds still for a whole frame.
 * The feeding calls write only the pending fields; BeginFrame then runs the pointer and each key
 * through Latch, which compares them with the last frame's state and clears the press and release
 * marks. BeginFrame therefore has to run after a frame's events are fed and before its readers
 * ask. Key names are matched to keys by table position.
 */
#include "engine/core/Input.h"

#include <string>

namespace engine {

namespace {
constexpr std::string_view kNames[] = {
    "Escape", "Space", "Return", "Backspace", "Tab", "Left", "Right", "Up", "Down",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T",
    "U", "V", "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
};
// Catches a key added without a name, but not a wrong order: a swapped pair would still compile
// and give wrong names.
static_assert(std::size(kNames) == static_cast<std::size_t>(Key::Count));
}  // namespace

std::optional<Key> KeyFromName(std::string_view name) {
    for (std::size_t i = 0; i < std::size(kNames); ++i)
        if (kNames[i] == name) return static_cast<Key>(i);
    // Lower-case letters work too, relying on A to Z being consecutive in Key: "c" gives Key::A +
    // 2, which is Key::C.
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z')
        return static_cast<Key>(static_cast<int>(Key::A) + (name[0] - 'a'));
    return std::nullopt;
}

std::string_view KeyName(Key key) { return kNames[static_cast<std::size_t>(key)]; }

void Input::PointerPress(Vec2 pos) {
    pendingPos_ = pos;
    pendingPointer_.pressed = true;
    pendingPointer_.held = true;
}

void Input::PointerMove(Vec2 pos) { pendingPos_ = pos; }

void Input::PointerRelease(Vec2 pos) {
    pendingPos_ = pos;
    pendingPointer_.released = true;
    pendingPointer_.held = false;
}

void Input::KeyPress(Key key) {
    auto& p = pendingKeys_[Index(key)];
    p.pressed = true;
    p.held = true;
}

void Input::KeyRelease(Key key) {
    auto& p = pendingKeys_[Index(key)];
    p.released = true;
    p.held = false;
}

void Input::FocusChange(bool focused) {
    if (!focused) {
        // Stays set if focus returns before the next frame, so even a short loss is reported once.
        if (pendingFocused_) pendingFocusLost_ = true;
        for (std::size_t i = 0; i < pendingKeys_.size(); ++i)
            if (pendingKeys_[i].held) KeyRelease(static_cast<Key>(i));
        if (pendingPointer_.held) PointerRelease(Vec2(-1, -1));
    }
    pendingFocused_ = focused;
}

void Input::Latch(Pending& p, State& s, bool& releaseCarried) {
    // A carried release means the key was already let go, so a fresh press in this frame counts as
    // down again, alongside the up of the earlier tap.
    bool prevHeld = s.held && !releaseCarried;
    s.up = releaseCarried;
    releaseCarried = false;
    // Repeated presses of a key that is still held give no second down.
    s.down = p.pressed && !prevHeld;
    if (s.down && !p.held) {
        // Pressed and released between two frames: down and held now, up on the next frame.
        s.held = true;
        releaseCarried = true;
    } else {
        if (prevHeld && !p.held) s.up = true;
        s.held = p.held;
    }
    p.pressed = p.released = false;
}

void Input::BeginFrame() {
    State pointer{pointerDown_, pointerHeld_, pointerUp_};
    Latch(pendingPointer_, pointer, pointerReleaseCarried_);
    pointerDown_ = pointer.down;
    pointerHeld_ = pointer.held;
    pointerUp_ = pointer.up;
    pointerPos_ = pendingPos_;
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        bool carried = keyReleaseCarried_[i];
        Latch(pendingKeys_[i], keys_[i], carried);
        keyReleaseCarried_[i] = carried;
    }
    focused_ = pendingFocused_;
    focusLost_ = pendingFocusLost_;
    pendingFocusLost_ = false;
}

bool Input::AnyKeyDown() const {
    for (const auto& k : keys_)
        if (k.down) return true;
    return false;
}

}  // namespace engine
