/*
 * Builds a row of keys and turns steps on them into light and sound. Piano's Awake makes the keys
 * from one template, gives each its note and listens to its Pressed event. A key that is entered
 * starts its glow and raises that event, and Play turns the note into a pitch for the shared clip.
 */
#include "combat/props/piano.hpp"

#include "engine/audio/audio_clip.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/scene_object.hpp"
#include "toolkit/core/safe_invoke.hpp"
#include "toolkit/sound/play_audio_request.hpp"
#include "toolkit/sound/sound_manager.hpp"
#include "toolkit/tweens/fast_tween.hpp"

#include <cmath>

namespace rotfang {

void PianoNote::Describe(Fields<PianoNote>& fields) {
    fields.Bounded("glowTime", &PianoNote::_glowTime, 0.0f, 60.0f);
}

void PianoNote::Awake() {
    if (MeshRenderer* renderer = GetComponent<MeshRenderer>()) {
        // The pointer stays null without a MeshRenderer; SetGlow then only records the value.
        _material = &renderer->GetMaterial();
        _material->EnableKeyword(EmissionKeyword);
    }
    SetGlow(0);
}

Vec3 PianoNote::Size() const {
    const BoxCollider* box = GetComponent<BoxCollider>();
    const Vec3 size = box != nullptr ? box->Size() : Vec3{0};
    return size * GetTransform().LossyScale();
}

void PianoNote::SetGlow(float glow) {
    _glow = glow;
    if (_material != nullptr) {
        _material->SetColor(EmissionColor, Lerp(Color::Black, Color::White, glow));
    }
}

Routine PianoNote::Fade(float from, float to) {
    co_yield FastTween::Tween(from, to, _glowTime, [this](float glow) { SetGlow(glow); });
    // Sets the end value exactly, whatever the tween's last step was.
    SetGlow(to);
}

void PianoNote::OnTriggerEnter(Collider& /*other*/) {
    // The running fade is stopped first, or two fades would both write the glow.
    StopAllRoutines();
    StartRoutine(Fade(0, 1));
    SafeInvoke(Pressed, Note);
}

void PianoNote::OnTriggerExit(Collider& /*other*/) {
    StopAllRoutines();
    StartRoutine(Fade(1, 0));
}

void Piano::Describe(Fields<Piano>& fields) {
    fields.Required("noteTemplate", &Piano::_noteTemplate);
    fields.Bounded("noteAmount", &Piano::_noteAmount, 0, 128);
    fields.Add("baseNote", &Piano::_baseNote);
    fields.Bounded("spacing", &Piano::_spacing, 0.0f, 100.0f);
    fields.Add("baseNoteClip", &Piano::_baseNoteClip);
}

// Note 0 gives a pitch of 1, -4 gives about 0.79 and 12 gives 2.
float Piano::PitchOf(float note) {
    return std::pow(Base, note / Divider);
}

void Piano::Awake() {
    Template* key = _noteTemplate.Get();
    if (key == nullptr) {
        return;
    }
    AssetLibrary& assets = ContentSystem::Current().Assets();
    const SceneObject& prototype = key->Prototype(assets);
    const PianoNote* model = prototype.GetComponent<PianoNote>();
    if (model == nullptr) {
        Log::Error("The key template {} of {} has no PianoNote", _noteTemplate.Path(), GetSceneObject().ToString());
        return;
    }
    // The prototype is measured before any key is made, since the first position already depends
    // on the step.
    const float step = model->Size().x + _spacing;
    const Transform& transform = GetTransform();
    const float amount = static_cast<float>(_noteAmount);
    // The offset is half the distance between the outer keys' centres. Eight keys 1.5 apart span
    // 10.5, so the first sits 5.25 before the piano's position and the last 5.25 after it.
    const Vec3 first = transform.Position() - axis::Right * (step * amount - step) / 2.0f;
    for (int i = 0; i < _noteAmount; ++i) {
        SceneObject& made = key->Instantiate(assets, {.parent = &GetSceneObject(),
                                                      .position = first + axis::Right * step * static_cast<float>(i),
                                                      .rotation = transform.Rotation()});
        // The prototype was checked for a PianoNote above, which is why the result is used without
        // a test.
        PianoNote* note = made.GetComponent<PianoNote>();
        // With the defaults the eight keys get -4, -2, 0 and so on up to 10.
        note->Bind(static_cast<float>(i * Addon + _baseNote));
        note->Pressed.Add(this, &Piano::Play);
        _notes.emplace_back(*note);
    }
}

void Piano::Play(float note) {
    SoundManager* sounds = SoundManager::Instance();
    if (sounds == nullptr) {
        return;
    }
    PlayAudioRequest request(_baseNoteClip.Get());
    request.Pitch = PitchOf(note);
    request.Position = GetTransform().Position();
    request.Volume = Volume;
    sounds->PlayClipAtPoint(request);
}

}  // namespace rotfang
