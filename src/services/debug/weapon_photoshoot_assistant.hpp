#pragma once

#include "engine/content/fields.hpp"
#include "toolkit/core/quill_behaviour.hpp"

namespace rotfang {

/// Lays out every weapon's model on one spot under itself, for the picture tool to photograph: one shows
/// at a time, and the left and right keys step through them.
class WeaponPhotoshootAssistant final : public QuillBehaviour {
public:
    static void Describe(Fields<WeaponPhotoshootAssistant>& fields);

    /// Runs the first time the object becomes active.
    void Awake() override;
    void Update() override;
    /// Shows the model `steps` further on (back when negative), wrapping round.
    void Step(int steps);
    /// The model showing; null without weapons.
    const SceneObject* Shown() const;

private:
    size_t _shown = 0;
};

}  // namespace rotfang
