/*
 * On waking, copies each weapon's model under its own object, then keeps one copy active and the
 * rest switched off. The children themselves are the list: Step and Shown read them afresh, and
 * the shown index is a position among them. Any other child of this object would therefore be
 * stepped through as well.
 */
#include "services/debug/weapon_photoshoot_assistant.hpp"

#include "data/catalogues/metadata_controller.hpp"
#include "data/catalogues/progression_item_metadata.hpp"
#include "engine/platform/input.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/template.hpp"

namespace rotfang {

void WeaponPhotoshootAssistant::Describe(Fields<WeaponPhotoshootAssistant>&) {}

void WeaponPhotoshootAssistant::Awake() {
    for (const WeaponMetadata* weapon : MetadataController::Weapons()) {
        Template* asset = weapon->Weapon().Get();
        if (asset == nullptr) {
            continue;
        }
        // Only the looks: the gun's own workings want a holder and would fire at nothing.
        const SceneObject& prototype = asset->Prototype(ContentSystem::Current().Assets());
        // A weapon without a "Model" object is copied whole instead.
        const SceneObject* model = prototype.Find("Model");
        SceneObject& copy = Instantiate(model != nullptr ? *model : prototype, {.parent = &GetSceneObject()},
                                        ContentSystem::Current().Types());
        copy.SetName(weapon->DisplayName());
        copy.GetTransform().SetLocalPosition(Vec3(0));
        copy.GetTransform().SetLocalRotation(Quat(1, 0, 0, 0));
    }
    // A step of zero keeps the index at the first model but still switches the others off.
    Step(0);
}

void WeaponPhotoshootAssistant::Update() {
    const Input* input = Application::Current().FindSystem<Input>();
    if (input == nullptr) {
        return;
    }
    if (input->KeyDown(Key::Right)) {
        Step(1);
    } else if (input->KeyDown(Key::Left)) {
        Step(-1);
    }
}

void WeaponPhotoshootAssistant::Step(int steps) {
    const auto children = GetSceneObject().Children();
    if (children.empty()) {
        return;
    }
    const auto count = static_cast<std::ptrdiff_t>(children.size());
    // The sum is signed because % keeps the sign in C++: with 5 models, stepping back from 0 gives
    // -1, adding 5 gives 4, and the last % brings sums of 5 or more back into range.
    _shown = static_cast<size_t>(((static_cast<std::ptrdiff_t>(_shown) + steps) % count + count) % count);
    for (size_t i = 0; i < children.size(); ++i) {
        children[i]->SetActive(i == _shown);
    }
}

const SceneObject* WeaponPhotoshootAssistant::Shown() const {
    const auto children = GetSceneObject().Children();
    return children.empty() ? nullptr : children[_shown].get();
}

}  // namespace rotfang
