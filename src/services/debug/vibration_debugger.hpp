#pragma once

#include "engine/content/fields.hpp"
#include "toolkit/core/quill_behaviour.hpp"

namespace rotfang {

/// A stand-in that keeps a one-second tween running for as long as it lives; nothing vibrates.
class VibrationDebugger final : public QuillBehaviour {
public:
    static constexpr float TweenSeconds = 1;

    static void Describe(Fields<VibrationDebugger>& fields);

    void Awake() override;
    /// How many tweens have ended so far.
    int Rounds() const { return _rounds; }

private:
    Routine Loop();

    int _rounds = 0;
};

}  // namespace rotfang
