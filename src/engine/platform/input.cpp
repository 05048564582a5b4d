/*
 * Collects input events in one queue and turns them into per-frame state for keys, touches and
 * text. The push calls only append; BeginFrame clears the flags of the last frame, then works
 * through the queue in order, so what readers see stays the same until the next BeginFrame. A
 * change that would put a press and a release of one key or touch into the same frame is refused
 * by Apply and stays queued. Held state lasts across frames, while down, up, text and delta
 * describe one frame.
 */
#include "engine/platform/input.hpp"

#include "engine/core/enum_names.hpp"

#include <glm/geometric.hpp>

#include <algorithm>
#include <stdexcept>

namespace rotfang {

Input& Input::Current() {
    Input* input = Application::Current().FindSystem<Input>();
    if (input == nullptr) {
        throw std::logic_error("The application has no Input");
    }
    return *input;
}

void Input::PushPointer(PointerPhase phase, glm::vec2 position, int touch) {
    // An index outside the table is dropped here, because DeviceOf and Apply use it unchecked.
    if (touch < 0 || touch >= MaxTouches) {
        return;
    }
    _pending.emplace_back(PointerChange{phase, position, touch});
}

void Input::PushKey(Key key, bool down) {
    if (key >= Key::Count) {
        return;
    }
    _pending.emplace_back(KeyChange{key, down});
}

void Input::PushText(std::string text) {
    if (!text.empty()) {
        _pending.emplace_back(TextChange{std::move(text)});
    }
}

void Input::ReleaseAll() {
    _pending.emplace_back(ReleaseChange{});
}

const Touch& Input::GetTouch(int index) const {
    // Static, since a reference to it is returned.
    static const Touch none{};
    return index >= 0 && index < MaxTouches ? _touches[static_cast<std::size_t>(index)] : none;
}

int Input::HeldTouchCount() const {
    int count = 0;
    for (const Touch& touch : _touches) {
        count += touch.held ? 1 : 0;
    }
    return count;
}

bool Input::AnyTouchDown() const {
    return std::ranges::any_of(_touches, [](const Touch& touch) { return touch.down; });
}

glm::vec2 Input::KeyboardMove() const {
    // Opposite keys cancel to 0, and two keys for the same direction count once. W with D gives
    // (1, 1), which is cut to about (0.71, 0.71); a single direction keeps its length of 1.
    const auto axis = [this](Key negativeA, Key negativeB, Key positiveA, Key positiveB) {
        const bool negative = KeyHeld(negativeA) || KeyHeld(negativeB);
        const bool positive = KeyHeld(positiveA) || KeyHeld(positiveB);
        return static_cast<float>(positive) - static_cast<float>(negative);
    };
    const glm::vec2 move{axis(Key::A, Key::Left, Key::D, Key::Right), axis(Key::S, Key::Down, Key::W, Key::Up)};
    const float length = glm::length(move);
    return length > 1 ? move / length : move;
}

void Input::BeginFrame() {
    for (std::size_t i = 0; i < _touches.size(); ++i) {
        _touches[i].down = false;
        _touches[i].up = false;
        _lastPositions[i] = _touches[i].position;
    }
    _keyDown.fill(false);
    _keyUp.fill(false);
    _text.clear();

    // A change that must wait holds back the later changes of the same key or touch, to keep their order;
    // other keys and touches go on.
    std::array<bool, KeyCount + MaxTouches> waiting{};
    // Set once a release of everything has to wait; from then on all later changes wait too, text
    // included.
    bool allWaiting = false;
    std::deque<Change> held;
    for (Change& change : _pending) {
        const std::optional<std::size_t> device = DeviceOf(change);
        const bool releasesAll = std::holds_alternative<ReleaseChange>(change);
        // Releasing everything must not overtake a waiting press, which would then land after it
        // and stay held.
        const bool anyWaiting = std::ranges::any_of(waiting, [](bool each) { return each; });
        // Take down, up, down of one touch, queued at once: the first down applies, the up meets
        // the down flag and waits, and the second down waits behind it. The next frame applies the
        // up, and the last down waits for a third frame.
        const bool blocked = allWaiting || (device && waiting[*device]) || (releasesAll && anyWaiting);
        if (blocked || !Apply(change)) {
            if (device) {
                waiting[*device] = true;
            } else {
                allWaiting = allWaiting || releasesAll;
            }
            held.push_back(std::move(change));
        }
    }
    _pending = std::move(held);

    // Taken after all changes, so several moves in one frame add up to one delta.
    for (std::size_t i = 0; i < _touches.size(); ++i) {
        _touches[i].delta = _touches[i].position - _lastPositions[i];
    }
}

std::optional<std::size_t> Input::DeviceOf(const Change& change) {
    if (const auto* key = std::get_if<KeyChange>(&change)) {
        return Index(key->key);
    }
    if (const auto* pointer = std::get_if<PointerChange>(&change)) {
        // Touches are numbered after the keys, so both share one waiting table.
        return KeyCount + static_cast<std::size_t>(pointer->touch);
    }
    return std::nullopt;
}

bool Input::Apply(const Change& change) {
    return std::visit([this](const auto& each) { return Apply(each); }, change);
}

bool Input::Apply(const PointerChange& change) {
    const auto index = static_cast<std::size_t>(change.touch);
    Touch& touch = _touches[index];
    switch (change.phase) {
        case PointerPhase::Down:
            // A second press in the frame of a press or a lift waits; on a touch held since an
            // earlier frame it only moves the position.
            if (touch.down || touch.up) {
                return false;
            }
            if (!touch.held) {
                touch.down = true;
                touch.held = true;
                touch.pressPosition = change.position;
                // A drag counts from where the finger landed, not from where the mouse hovered before.
                _lastPositions[index] = change.position;
            }
            break;
        case PointerPhase::Move:
            // Only the mouse is seen between presses; a lifted finger is nowhere.
            if (!touch.held && change.touch != 0) {
                return true;
            }
            break;
        case PointerPhase::Up:
            if (touch.down) {
                return false;
            }
            if (touch.held) {
                touch.held = false;
                touch.up = true;
            }
            break;
    }
    touch.position = change.position;
    return true;
}

bool Input::Apply(const KeyChange& change) {
    const std::size_t index = Index(change.key);
    if (change.down) {
        if (_keyUp[index]) {
            return false;
        }
        if (!_keyHeld[index]) {
            _keyDown[index] = true;
            _keyHeld[index] = true;
        }
    } else {
        if (_keyDown[index]) {
            return false;
        }
        if (_keyHeld[index]) {
            _keyHeld[index] = false;
            _keyUp[index] = true;
        }
    }
    return true;
}

bool Input::Apply(const TextChange& change) {
    _text += change.text;
    return true;
}

bool Input::Apply(const ReleaseChange&) {
    // Nothing may change before these checks pass, because a refused release is tried again as a
    // whole in the next frame.
    for (std::size_t i = 0; i < KeyCount; ++i) {
        if (_keyDown[i]) {
            return false;
        }
    }
    for (const Touch& touch : _touches) {
        if (touch.down) {
            return false;
        }
    }
    for (std::size_t i = 0; i < KeyCount; ++i) {
        // Keys lifted earlier in this frame keep their up flag.
        _keyUp[i] = _keyUp[i] || _keyHeld[i];
        _keyHeld[i] = false;
    }
    for (Touch& touch : _touches) {
        touch.up = touch.up || touch.held;
        touch.held = false;
    }
    return true;
}

std::optional<Key> KeyFromName(std::string_view name) {
    const std::optional<Key> key = EnumFromName<Key>(name);
    // Count is an enumerator but no key, and would index past the key arrays.
    return key == Key::Count ? std::nullopt : key;
}

}  // namespace rotfang
