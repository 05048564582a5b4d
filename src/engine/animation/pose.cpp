/*
 * Blends animation clips and writes the result to joints and component properties. Tracks are
 * bound to channels the first time they are sampled, and the binding is kept between frames. In
 * each frame `Begin` empties the sums, `Sample` adds weighted values, and `Apply` fills up missing
 * weight from the rest values and writes. Calling them out of that order mixes values of different
 * frames.
 */
#include "engine/animation/pose.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/scene_object.hpp"

namespace rotfang {

namespace {

// An axis without keys stays at rest, so a track may animate x alone.
float AxisAt(const Curve& curve, float time, float rest) {
    return curve.Empty() ? rest : curve.Evaluate(time);
}

}  // namespace

void Pose::Begin() {
    for (Channel& channel : _channels) {
        channel.sum = Vec3(0);
        // All zeros rather than the identity, because this is a sum that rotations are added to.
        channel.rotation = Quat(0, 0, 0, 0);
        channel.weight = 0;
    }
}

// The maps hold indices into `_channels`, so all three have to go together. `_byTrack` is keyed by
// address and must not outlive the clips. The next binding reads the rest values afresh.
void Pose::Clear() {
    _index.clear();
    _byTrack.clear();
    _channels.clear();
}

// Looks by track address first and by path and property second, so tracks of different clips that
// key the same property share a channel. The pointer returned is good only until the next call,
// which may grow the vector.
Pose::Channel* Pose::ChannelFor(const ClipTrack& track) {
    if (const auto known = _byTrack.find(&track); known != _byTrack.end()) {
        return known->second < 0 ? nullptr : &_channels[static_cast<size_t>(known->second)];
    }
    const std::string key = track.path + "|" + track.property;
    if (const auto found = _index.find(key); found != _index.end()) {
        _byTrack[&track] = found->second;
        return found->second < 0 ? nullptr : &_channels[static_cast<size_t>(found->second)];
    }
    // Noted as unbindable up front, so each early return below leaves -1 behind and the warning
    // comes once, not every frame. Success overwrites it.
    _index[key] = -1;
    _byTrack[&track] = -1;
    SceneObject* joint = track.path.empty() ? _root : _root->Find(track.path);
    if (joint == nullptr) {
        Log::Warning("{} has no joint '{}' for an animated {}", _root->ToString(), track.path, track.property);
        return nullptr;
    }
    Channel channel;
    channel.joint = Ref<SceneObject>(joint);
    // The rest value is whatever the joint holds at this moment, the first time the property is
    // sampled.
    const Transform& transform = joint->GetTransform();
    if (track.property == "position") {
        channel.kind = Kind::Position;
        channel.rest = transform.LocalPosition();
    } else if (track.property == "rotation") {
        channel.kind = Kind::Rotation;
        channel.rest = transform.LocalEulerAngles();
    } else if (track.property == "scale") {
        channel.kind = Kind::Scale;
        channel.rest = transform.LocalScale();
    } else {
        channel.property = AnimatableProperties::Find(track.property);
        Component* component =
            channel.property != nullptr ? AnimatableProperties::TargetOn(*joint, *channel.property) : nullptr;
        if (component == nullptr) {
            Log::Warning("{} has nothing animatable as '{}'", joint->ToString(), track.property);
            return nullptr;
        }
        channel.component = Ref<Component>(component);
        channel.rest.x = channel.property->get(*component);
    }
    _index[key] = static_cast<int>(_channels.size());
    _byTrack[&track] = _index[key];
    _channels.push_back(channel);
    return &_channels.back();
}

void Pose::Sample(const AnimationClip& clip, float localTime, float weight) {
    // Leaving here also means that a clip without weight binds nothing.
    if (weight <= 0) {
        return;
    }
    for (const ClipTrack& track : clip.Tracks()) {
        Channel* channel = ChannelFor(track);
        if (channel == nullptr) {
            continue;
        }
        channel->weight += weight;
        if (channel->kind == Kind::Float) {
            channel->sum.x += track.value.Evaluate(localTime) * weight;
            continue;
        }
        const Vec3 value{AxisAt(track.x, localTime, channel->rest.x), AxisAt(track.y, localTime, channel->rest.y),
                         AxisAt(track.z, localTime, channel->rest.z)};
        if (channel->kind != Kind::Rotation) {
            channel->sum += value * weight;
            continue;
        }
        Quat rotation = Euler(value);
        // Quaternions q and -q are one rotation: add on the same side so that blends take the short way.
        if (glm::dot(rotation, channel->rotation) < 0) {
            rotation = -rotation;
        }
        channel->rotation = channel->rotation + rotation * weight;
    }
}

void Pose::Apply(float weight) {
    weight = Clamp01(weight);
    for (Channel& channel : _channels) {
        // No clip keyed this channel since `Begin`.
        if (channel.weight <= 0) {
            continue;
        }
        SceneObject* joint = channel.joint.Get();
        if (joint == nullptr) {
            continue;
        }
        if (channel.weight < 1) {
            // Clips that don't key the property count as its value at rest, so a fade into a state that
            // keys it glides instead of jumping.
            const float rest = 1 - channel.weight;
            channel.sum += (channel.kind == Kind::Float ? Vec3(channel.rest.x, 0, 0) : channel.rest) * rest;
            Quat restRotation = Euler(channel.rest);
            if (glm::dot(restRotation, channel.rotation) < 0) {
                restRotation = -restRotation;
            }
            channel.rotation = channel.rotation + restRotation * rest;
            // The sum is now complete, so the division below must leave it alone. A position of 10
            // at weight 0.25 with a rest of 2 gives 2.5 + 1.5 = 4. Weights above 1 are averaged
            // instead: 2 and 4, each at weight 1, give 6 / 2 = 3.
            channel.weight = 1;
        }
        Transform& transform = joint->GetTransform();
        const Vec3 value = channel.sum / channel.weight;
        switch (channel.kind) {
            case Kind::Position:
                // Reads what the joint holds now, so lower layers have to be applied before this
                // one.
                transform.SetLocalPosition(LerpUnclamped(transform.LocalPosition(), value, weight));
                break;
            case Kind::Scale:
                transform.SetLocalScale(LerpUnclamped(transform.LocalScale(), value, weight));
                break;
            case Kind::Rotation:
                transform.SetLocalRotation(
                    glm::slerp(transform.LocalRotation(), glm::normalize(channel.rotation), weight));
                break;
            case Kind::Float:
                if (Component* component = channel.component.Get()) {
                    // At full weight the old value drops out of the blend, so the getter isn't
                    // called.
                    const float now = weight < 1 ? channel.property->get(*component) : 0;
                    channel.property->set(*component, LerpUnclamped(now, value.x, weight));
                }
                break;
        }
    }
}

}  // namespace rotfang
