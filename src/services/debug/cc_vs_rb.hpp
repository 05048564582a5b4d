#pragma once

#include "engine/content/asset_ref.hpp"
#include "engine/content/fields.hpp"
#include "engine/core/ref.hpp"
#include "toolkit/core/quill_behaviour.hpp"

namespace rotfang {

class CharacterController;
class Rigidbody;
class Template;

/// A test object that walks forward at one unit a second, by its character controller or by its rigid
/// body, for comparing how the two move and what each costs.
class CCVsRB final : public QuillBehaviour {
public:
    static void Describe(Fields<CCVsRB>& fields);

    void Awake() override;
    void FixedUpdate() override;

private:
    Ref<CharacterController> _cc;
    Ref<Rigidbody> _rb;
    bool _isCc = false;  ///< Moves by the character controller rather than the rigid body.
};

/// Scatters copies of a `CCVsRB` test object over a wide sphere when it first becomes active.
class CCVsRBController final : public QuillBehaviour {
public:
    /// The radius, about the origin, of the sphere the copies are scattered in.
    static constexpr float ScatterRadius = 10000;

    static void Describe(Fields<CCVsRBController>& fields);

    void Awake() override;

private:
    AssetRef<Template> _template;
    int _amount = 100;
};

}  // namespace rotfang
