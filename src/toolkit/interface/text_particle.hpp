#pragma once

#include "engine/content/fields.hpp"
#include "toolkit/pools/object_pool.hpp"

namespace rotfang {

class Label;

/// A pooled floating text that drifts in a straight line for a while and then goes back to its pool.
class TextParticle : public PoolableBehaviour<TextParticle> {
public:
    static void Describe(Fields<TextParticle>& fields);

    void ResetObject() override {}

    /// Shows the text at `position` and moves it by `velocity` each second for `lifeTime` seconds of game
    /// time, turned to face the main camera when `billboard` is set; then recycles it. Run by the caller.
    Routine Emit(std::string text, Vec3 position, Vec3 velocity, float lifeTime, bool billboard);

    Label* GetLabel() const { return _text.Get(); }

private:
    static Routine EmitRoutine(Ref<TextParticle> self, std::string text, Vec3 position, Vec3 velocity, float lifeTime,
                               bool billboard);

    Ref<Label> _text;
};

/// Emits pooled floating texts of one template.
class TextParticleSystem : public Component {
public:
    static void Describe(Fields<TextParticleSystem>& fields);

    void Start() override;

    void SetTemplate(TextParticle& textTemplate) { _textTemplate = textTemplate; }
    /// Takes a text from the pool and starts its flight as a routine of this system's object.
    void Emit(Vec3 position, std::string text, Vec3 velocity, float lifetime, bool billboard);

    const std::shared_ptr<ObjectPool<TextParticle>>& Pool() const { return _textPool; }

private:
    Ref<TextParticle> _textTemplate;
    std::shared_ptr<ObjectPool<TextParticle>> _textPool;
};

}  // namespace rotfang
