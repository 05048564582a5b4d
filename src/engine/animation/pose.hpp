#pragma once

#include "engine/animation/animatable.hpp"
#include "engine/animation/animation_clip.hpp"
#include "engine/core/math.hpp"

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace rotfang {

class SceneObject;

/// Writes clips onto the joints below one object. Each frame its owner samples one or more clips with
/// weights between `Begin` and `Apply`; every keyed property then takes the weighted blend of what the
/// clips said (rotations blend as rotations), its value at rest making up weights below 1. A property
/// that no clip keyed this frame is left alone.
class Pose {
public:
    explicit Pose(SceneObject& root) : _root(&root) {}

    void Begin();
    void Sample(const AnimationClip& clip, float localTime, float weight);
    /// Writes the blend; below a weight of 1 it is mixed with what the properties hold now, as a layer
    /// over the layers below.
    void Apply(float weight = 1);
    /// Forgets every joint found, for a new set of clips or a changed hierarchy.
    void Clear();

private:
    enum class Kind { Position, Rotation, Scale, Float };

    struct Channel {
        Ref<SceneObject> joint;
        Ref<Component> component;
        const AnimatableProperties::Entry* property = nullptr;
        Kind kind = Kind::Float;
        Vec3 rest{0};  ///< Position, scale, Euler angles or the float (in x) when bound.
        Vec3 sum{0};
        Quat rotation{0, 0, 0, 0};
        float weight = 0;
    };

    Channel* ChannelFor(const ClipTrack& track);

    SceneObject* _root;
    std::map<std::string, int> _index;  ///< "path|property" to channel, -1 for one that can't be bound.
    std::unordered_map<const ClipTrack*, int> _byTrack;  ///< The same, found without building the key.
    std::vector<Channel> _channels;
};

}  // namespace rotfang
