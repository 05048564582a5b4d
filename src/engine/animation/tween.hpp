#pragma once

#include "engine/animation/ease.hpp"
#include "engine/core/curve.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace rotfang {

class Transform;
class SceneObject;
class Component;

using TweenId = std::uint64_t;

enum class LoopType {
    Restart,  ///< Each loop runs from the start again.
    Yoyo,     ///< Every other loop runs back.
};

/// One running change of a value over time. It belongs to its target object and ends, without its
/// callbacks, when the target is destroyed. Set it up at once after making it; later, reach it through
/// its id, since the runner drops a tween as soon as it ends.
class Tween {
public:
    Tween& SetEase(Ease ease);
    /// Shapes the progress with a curve over [0, 1] instead.
    Tween& SetEase(Curve curve);
    /// Seconds before it starts; the start value of a `To` tween is read when the delay is over.
    Tween& SetDelay(float seconds);
    /// How many times it runs (-1: for ever) and how each run follows the last.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// Runs on real time, through pauses of the game's time scale.
    Tween& SetUnscaled(bool unscaled = true);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);

    TweenId Id() const { return _id; }
    Object* Target() const { return _target.Get(); }
    float Duration() const { return _duration; }
    /// Seconds run since the delay ended, over all loops.
    float Elapsed() const { return _elapsed; }

private:
    friend class TweenRunner;

    /// Reads start values; called once, when the delay is over.
    std::function<void()> _begin;
    /// Writes the value at an eased progress.
    std::function<void(float)> _apply;

    TweenId _id = 0;
    Ref<Object> _target;
    float _duration = 0;
    float _delay = 0;
    float _waited = 0;
    float _elapsed = 0;
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    Ease _ease = Ease::OutQuad;
    std::optional<Curve> _curve;
    bool _unscaled = false;
    bool _started = false;
    bool _dead = false;
    std::function<void()> _onComplete;
    std::function<void()> _onUpdate;
};

/// Runs the tweens of one application; the animation system steps it after the frame's routines.
class TweenRunner {
public:
    /// A tween of no type: `apply` is given the eased progress, `begin` is called when it starts.
    Tween& Add(Object& target, float duration, std::function<void(float)> apply, std::function<void()> begin = {});

    void Step(float deltaTime, float unscaledDeltaTime);

    /// Ends every tween of the target, first moving each to its end (and calling its completion) when
    /// asked. Returns how many there were.
    int Kill(const Object& target, bool complete = false);
    bool Kill(TweenId id, bool complete = false);
    void KillAll();
    bool IsPlaying(TweenId id) const;
    int CountFor(const Object& target) const;
    int Count() const;
    /// Moves a tween to this many seconds after its delay, and writes its value there.
    bool Seek(TweenId id, float seconds);

private:
    Tween* Find(TweenId id) const;
    /// Writes the value for the time run; returns whether the tween is done.
    bool Evaluate(Tween& tween);
    void Finish(Tween& tween);
    bool Guard(Tween& tween, const std::function<void()>& call);

    std::vector<std::unique_ptr<Tween>> _tweens;
    TweenId _nextId = 1;
};

/// The tweens of the running application, made by kind of value.
namespace tweens {

template <typename T>
using Getter = std::function<T()>;
template <typename T>
using Setter = std::function<void(T)>;

/// From the value the getter gives when the tween starts to `end`.
Tween& To(Object& target, Getter<float> get, Setter<float> set, float end, float duration);
Tween& To(Object& target, Getter<Vec2> get, Setter<Vec2> set, Vec2 end, float duration);
Tween& To(Object& target, Getter<Vec3> get, Setter<Vec3> set, Vec3 end, float duration);
Tween& To(Object& target, Getter<Color> get, Setter<Color> set, Color end, float duration);
/// Rotations take the short way round.
Tween& To(Object& target, Getter<Quat> get, Setter<Quat> set, Quat end, float duration);
/// A value reported to a callback, with nothing read first.
Tween& Value(Object& owner, float from, float to, float duration, Setter<float> onValue);

/// Out from the start value towards `punch` and back, shaking `vibrato` times and settling where it
/// started. Elasticity 0 never swings past the start; 1 swings as far back as forward.
Tween& Punch(Object& target, Getter<Vec3> get, Setter<Vec3> set, Vec3 punch, float duration, int vibrato = 10,
             float elasticity = 1);
/// From the value at the start through each point in turn, on a smooth curve.
Tween& Path(Object& target, Getter<Vec3> get, Setter<Vec3> set, std::vector<Vec3> points, float duration);

// Shortcuts on transforms; the tween belongs to the transform's object.
Tween& Move(Transform& transform, Vec3 end, float duration);
Tween& LocalMove(Transform& transform, Vec3 end, float duration);
Tween& Scale(Transform& transform, Vec3 end, float duration);
Tween& PunchScale(Transform& transform, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween& LocalPath(Transform& transform, std::vector<Vec3> points, float duration);

/// An exposed float property of a component on the object ("CanvasGroup.alpha"); the tween belongs
/// to that component. Null, with an error logged, when the object has no such property.
Tween* Property(SceneObject& object, std::string_view property, float end, float duration);

int Kill(const Object& target, bool complete = false);
bool Kill(TweenId id, bool complete = false);
bool IsPlaying(TweenId id);
bool Seek(TweenId id, float seconds);

/// The point at a share of the way along a smooth curve through the points.
Vec3 PointOnPath(const std::vector<Vec3>& points, float t);
/// The punch's offset, as a share of the punch, at a share of its time.
float PunchShape(float t, int vibrato, float elasticity);

}  // namespace tweens

}  // namespace rotfang
