#pragma once

#include "engine/content/fields.hpp"
#include "engine/core/promise.hpp"
#include "engine/core/routine.hpp"
#include "engine/scene/template.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace rotfang {

class Button;
class Label;

/// The offer after the player's death: a paid revive against a countdown, or a free one. It spends
/// nothing itself and leaves the time scale alone.
class RevivalScreen final : public Component {
public:
    static void Describe(Fields<RevivalScreen>& fields);

    void Awake() override;

    /// True when the player takes the revive, false when declined or when the countdown runs out.
    Promise<bool> Show(int price);
    bool IsOpen() const { return _promise.has_value(); }
    void Revive() { Answer(true); }
    void Decline() { Answer(false); }
    const std::string& CounterText() const;

private:
    static Routine CountdownRoutine(Ref<RevivalScreen> screen, std::uint64_t offer);
    static Routine WarmCounterRoutine(Ref<RevivalScreen> screen, std::uint64_t offer);
    void Answer(bool revive);
    void CloseScreen();

    Ref<Button> _reviveButton;
    Ref<Button> _freeReviveButton;
    Ref<Button> _closeButton;
    Ref<Label> _counterText;
    Ref<Label> _priceText;
    int _waitTime = 5;
    int _delayTime = 1;
    std::optional<Promise<bool>> _promise;
    std::uint64_t _offer = 0;
};

}  // namespace rotfang
