#pragma once

#include "engine/content/asset_ref.hpp"
#include "engine/content/fields.hpp"
#include "engine/core/event.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/template.hpp"

namespace rotfang {

class AudioClip;
class Material;

/// One key of a floor piano: it glows up and reports its note when anything steps on it, and fades out
/// when it steps off.
///
///     PianoNote: {glowTime: 0.5}
class PianoNote : public Component {
public:
    static constexpr const char* EmissionKeyword = "_EMISSION";
    static constexpr const char* EmissionColor = "_EmissionColor";

    static void Describe(Fields<PianoNote>& fields);

    void Awake() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    void Bind(float note) { Note = note; }
    /// The key's box, scaled as the key is in the world.
    Vec3 Size() const;
    /// The glow now: 0 dark, 1 lit.
    float Glow() const { return _glow; }

    float Note = 0;
    Event<float> Pressed;

private:
    Routine Fade(float from, float to);
    void SetGlow(float glow);

    float _glowTime = 0.5f;
    float _glow = 0;
    Material* _material = nullptr;
};

/// A decorative floor keyboard: a whole-tone row of keys, centred on the piano and running along the
/// world x axis, each playing the one clip at its own pitch.
///
///     Piano: {noteTemplate: Props/PianoKey, noteAmount: 8, baseNote: -4, spacing: 0.5, baseNoteClip: Sounds/Piano}
class Piano : public Component {
public:
    static constexpr float Base = 2;
    static constexpr float Divider = 12;
    static constexpr int Addon = 2;
    static constexpr float Volume = 0.5f;

    static void Describe(Fields<Piano>& fields);
    /// 2 ^ (note / 12).
    static float PitchOf(float note);

    void Awake() override;

    void Play(float note);
    const std::vector<Ref<PianoNote>>& Notes() const { return _notes; }

private:
    AssetRef<Template> _noteTemplate;
    int _noteAmount = 8;
    int _baseNote = -4;
    float _spacing = 0.5f;
    AssetRef<AudioClip> _baseNoteClip;
    std::vector<Ref<PianoNote>> _notes;
};

}  // namespace rotfang
