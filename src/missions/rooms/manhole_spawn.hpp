#pragma once

#include "engine/content/fields.hpp"
#include "engine/core/ref.hpp"
#include "engine/scene/component.hpp"

namespace rotfang {

/// A manhole of the sewer room: when told, its lid swings open on the hinge and the dirt over the hole
/// sinks away, and from then on the room's waves climb out of it.
///
///     ManholeSpawn: {openAngle: 110, pivot: Lid, dirt: Dirt}
class ManholeSpawn : public Component {
public:
    static void Describe(Fields<ManholeSpawn>& fields);

    /// Starts the opening; `IsOpen` once lid and dirt are done.
    void Open();
    bool IsOpen() const { return _isOpen; }

private:
    Routine Opening();

    float _openAngle = 0;  ///< Degrees about the vertical axis.
    Ref<SceneObject> _pivot;
    Ref<SceneObject> _dirt;
    float _openTime = 1;  ///< Seconds for each part of the opening.
    bool _isOpen = false;
};

}  // namespace rotfang
