/*
 * Flies short texts through the world. The system makes its pool in Start, and each Emit takes a
 * particle from it and runs that particle's routine, which places the text, tweens it and recycles
 * it at the end. Emitting therefore works only after Start has run with a template set.
 */
#include "toolkit/interface/text_particle.hpp"

#include "engine/render/camera.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/label.hpp"
#include "toolkit/interface/screen_projection.hpp"
#include "toolkit/tweens/fast_tween.hpp"

namespace rotfang {

void TextParticle::Describe(Fields<TextParticle>& fields) {
    fields.Required("text", &TextParticle::_text);
}

Routine TextParticle::Emit(std::string text, Vec3 position, Vec3 velocity, float lifeTime, bool billboard) {
    return EmitRoutine(Ref<TextParticle>(*this), std::move(text), position, velocity, lifeTime, billboard);
}

// Static, with a reference in place of this, because the routine outlives the call and the
// particle can be destroyed during the flight. The text is taken by value so that the routine owns
// it.
Routine TextParticle::EmitRoutine(Ref<TextParticle> self, std::string text, Vec3 position, Vec3 velocity,
                                  float lifeTime, bool billboard) {
    if (Label* label = self->_text.Get()) {
        label->SetText(std::move(text));
    }
    // The position is set before the object is activated, so the text doesn't appear where its
    // last flight ended.
    self->GetTransform().SetPosition(position);
    const Ref<Camera> camera = screen_projection::MainCamera();
    self->GetSceneObject().SetActive(true);

    // The end point follows from speed and time: a velocity of (0, 2, 0) over 1.5 seconds ends 3
    // units higher. The camera is the one chosen at the start, even if another becomes the main
    // one during the flight.
    co_yield FastTween::Tween(position, position + velocity * lifeTime, lifeTime, [self, camera, billboard](Vec3 at) {
        if (!self) {
            return;
        }
        Transform& transform = self->GetTransform();
        transform.SetPosition(at);
        if (billboard && camera) {
            transform.LookAt(camera->GetTransform().Position());
        }
    });

    if (self) {
        self->Recycle();
    }
}

void TextParticleSystem::Describe(Fields<TextParticleSystem>& fields) {
    fields.Required("textTemplate", &TextParticleSystem::_textTemplate);
}

void TextParticleSystem::Start() {
    if (TextParticle* textTemplate = _textTemplate.Get()) {
        // The pool is tied to the template held at this moment; SetTemplate called later doesn't
        // change it.
        _textPool = ObjectPool<TextParticle>::GetOrCreatePool(*textTemplate, 0, 0, true, nullptr);
    }
}

void TextParticleSystem::Emit(Vec3 position, std::string text, Vec3 velocity, float lifetime, bool billboard) {
    if (!_textPool) {
        Log::Error("{} has no pool of texts to emit from", ToString());
        return;
    }
    TextParticle* particle = _textPool->Get();
    // Without a particle from the pool the text is dropped silently.
    if (particle == nullptr) {
        return;
    }
    StartRoutine(particle->Emit(std::move(text), position, velocity, lifetime, billboard));
}

}  // namespace rotfang
