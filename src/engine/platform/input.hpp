#pragma once

#include "engine/scene/application.hpp"

#include <glm/vec2.hpp>

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace rotfang {

/// The keys the game knows. The desktop maps its own key codes onto these; scripts name them as written.
// clang-format off
enum class Key : std::uint8_t {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Left, Right, Up, Down,
    Escape, Space, Enter, Backspace, Tab, Delete, Shift, Control, Alt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};
// clang-format on

enum class PointerPhase : std::uint8_t { Down, Move, Up };

/// One finger, or the mouse as finger 0, as it stands in the current frame. Positions are in screen points
/// from the lower left.
struct Touch {
    glm::vec2 position{0};
    /// How far it moved since the previous frame.
    glm::vec2 delta{0};
    /// Where it went down.
    glm::vec2 pressPosition{0};
    bool down = false;  ///< It went down in this frame.
    bool held = false;  ///< It is down now, including the frame it went down.
    bool up = false;    ///< It was lifted in this frame.
};

/// What the person does with pointer and keys, frame by frame. The platform, tests and the scripted player
/// all push events through the same calls; they take effect at the start of the next frame, in the order
/// pushed. A press and its release in one frame's batch are split over two frames, so that a quick click is
/// seen as down in one frame and up in the next, never lost; other keys and touches are not held back.
class Input final : public EngineSystem {
public:
    /// The mouse and touch 0 are one.
    static constexpr int MaxTouches = 5;

    /// The input of the running application; throws when it has none.
    static Input& Current();

    void PushPointer(PointerPhase phase, glm::vec2 position, int touch = 0);
    /// Repeated downs of a key already held (the desktop's auto-repeat) are ignored.
    void PushKey(Key key, bool down);
    /// Typed text, UTF-8.
    void PushText(std::string text);
    /// Lifts every held key and pointer, as when the window loses focus, so none stays stuck.
    void ReleaseAll();

    // The primary pointer: the mouse, or the first touch.
    const Touch& Pointer() const { return _touches[0]; }
    glm::vec2 PointerPosition() const { return Pointer().position; }
    bool PointerDown() const { return Pointer().down; }
    bool PointerHeld() const { return Pointer().held; }
    bool PointerUp() const { return Pointer().up; }
    /// The index may be 0 to `MaxTouches` - 1; a touch that is not down reads as not held.
    const Touch& GetTouch(int index) const;
    int HeldTouchCount() const;
    /// Some touch, the primary pointer or another, went down in this frame.
    bool AnyTouchDown() const;

    bool KeyDown(Key key) const { return _keyDown[Index(key)]; }
    bool KeyHeld(Key key) const { return _keyHeld[Index(key)]; }
    bool KeyUp(Key key) const { return _keyUp[Index(key)]; }
    /// The back key went down in this frame.
    bool BackPressed() const { return KeyDown(Key::Escape); }
    /// WASD and the arrows as a stick: x right, y up, length at most 1.
    glm::vec2 KeyboardMove() const;
    /// Text typed in this frame.
    const std::string& Text() const { return _text; }

    void BeginFrame() override;

private:
    struct PointerChange {
        PointerPhase phase;
        glm::vec2 position;
        int touch;
    };
    struct KeyChange {
        Key key;
        bool down;
    };
    struct TextChange {
        std::string text;
    };
    struct ReleaseChange {};
    using Change = std::variant<PointerChange, KeyChange, TextChange, ReleaseChange>;

    static constexpr std::size_t KeyCount = static_cast<std::size_t>(Key::Count);
    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }

    /// The key or touch a change is about; none for text and for releasing everything.
    static std::optional<std::size_t> DeviceOf(const Change& change);
    /// Applies one change; false when it must wait for the next frame.
    bool Apply(const Change& change);
    bool Apply(const PointerChange& change);
    bool Apply(const KeyChange& change);
    bool Apply(const TextChange& change);
    bool Apply(const ReleaseChange& change);

    std::deque<Change> _pending;
    std::array<Touch, MaxTouches> _touches{};
    std::array<glm::vec2, MaxTouches> _lastPositions{};
    std::array<bool, KeyCount> _keyDown{};
    std::array<bool, KeyCount> _keyHeld{};
    std::array<bool, KeyCount> _keyUp{};
    std::string _text;
};

/// A key by its name as written in scripts ("Escape", "W", "Digit1"), if there is one.
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace rotfang
