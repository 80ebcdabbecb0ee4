#pragma once
#include <array>
#include <optional>
#include <string_view>

#include "engine/core/MathTypes.h"

namespace engine {

enum class Key {
    Escape, Space, Return, Backspace, Tab, Left, Right, Up, Down,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Count
};

std::optional<Key> KeyFromName(std::string_view name);  // "Escape", "E", "Space", "Left", "7" ...
std::string_view KeyName(Key key);

// Input as the game reads it during a frame. Whoever drives the loop (window, script, test)
// feeds events; BeginFrame latches them so every reader in the frame sees the same state.
// A press and release between two frames still reads as down in one frame and up in the next.
class Input {
public:
    // Feeding, between frames. Pointer positions are screen pixels, origin bottom-left.
    void PointerPress(Vec2 pos);
    void PointerMove(Vec2 pos);
    void PointerRelease(Vec2 pos);
    void KeyPress(Key key);
    void KeyRelease(Key key);
    // The window lost or regained the player's attention (another window took the keyboard,
    // the window was minimised). Losing it lets go of every key and of the pointer, since their
    // releases go to the other window; the pointer ends outside the screen, so it clicks nothing.
    void FocusChange(bool focused);
    void BeginFrame();
    // Takes this frame's press of a key away from later readers (a layer above the game that
    // handled it, as a phone's ad does with the back key).
    void ConsumeKeyDown(Key key) { keys_[Index(key)].down = false; }

    // Reading, during a frame.
    bool PointerDown() const { return pointerDown_; }
    bool PointerHeld() const { return pointerHeld_; }
    bool PointerUp() const { return pointerUp_; }
    Vec2 PointerPosition() const { return pointerPos_; }
    bool KeyDown(Key key) const { return keys_[Index(key)].down; }
    bool KeyHeld(Key key) const { return keys_[Index(key)].held; }
    bool KeyUp(Key key) const { return keys_[Index(key)].up; }
    bool AnyKeyDown() const;
    bool Focused() const { return focused_; }
    bool FocusLost() const { return focusLost_; }  // in this frame

private:
    struct Pending {
        bool pressed = false;   // a press arrived since the last frame
        bool released = false;  // a release arrived since the last frame
        bool held = false;      // state after the last event
    };
    struct State {
        bool down = false, held = false, up = false;
    };
    static std::size_t Index(Key k) { return static_cast<std::size_t>(k); }
    static void Latch(Pending& p, State& s, bool& releaseCarried);

    Pending pendingPointer_;
    bool pointerReleaseCarried_ = false;
    bool pointerDown_ = false, pointerHeld_ = false, pointerUp_ = false;
    Vec2 pointerPos_{0, 0}, pendingPos_{0, 0};
    std::array<Pending, static_cast<std::size_t>(Key::Count)> pendingKeys_{};
    std::array<State, static_cast<std::size_t>(Key::Count)> keys_{};
    std::array<bool, static_cast<std::size_t>(Key::Count)> keyReleaseCarried_{};
    bool pendingFocused_ = true, pendingFocusLost_ = false;
    bool focused_ = true, focusLost_ = false;
};

}  // namespace engine
