/*
 * Changes values over time on behalf of engine objects. The functions in `tweens` wrap a getter
 * and a setter into closures and hand them to the TweenRunner, which owns the tweens; Step moves
 * each one on, turns its elapsed time into an eased progress and passes that to its closure. The
 * starting value is read when the delay is over, not when the tween is made. Ending a tween only
 * marks it dead, and Step removes the dead ones after its loop, so callbacks may add or kill
 * tweens while it runs.
 */
#include "engine/animation/tween.hpp"

#include "engine/animation/animatable.hpp"
#include "engine/animation/animation_system.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/scene_object.hpp"

#include <cmath>

namespace rotfang {

Tween& Tween::SetEase(Ease ease) {
    _ease = ease;
    // Evaluate prefers a curve when there is one, so it must go for the named ease to count.
    _curve.reset();
    return *this;
}

Tween& Tween::SetEase(Curve curve) {
    _curve = std::move(curve);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    _delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    // Any negative count becomes -1, which loops for ever; 0 is raised to 1, so a tween runs at
    // least once.
    _loops = loops < 0 ? -1 : std::max(1, loops);
    _loopType = type;
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    _unscaled = unscaled;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    _onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    _onUpdate = std::move(callback);
    return *this;
}

// Nothing is applied yet, so settings chained onto the result are in place before the first step.
// The reference survives growth of the list, since each tween has its own allocation, but it
// dangles once the tween has ended and Step has removed it. Keep the id for later use.
Tween& TweenRunner::Add(Object& target, float duration, std::function<void(float)> apply, std::function<void()> begin) {
    auto tween = std::make_unique<Tween>();
    tween->_id = _nextId++;
    tween->_target = Ref<Object>(&target);
    tween->_duration = std::max(0.0f, duration);
    tween->_apply = std::move(apply);
    tween->_begin = std::move(begin);
    Tween& added = *tween;
    _tweens.push_back(std::move(tween));
    return added;
}

// Runs a callback so that a standard exception ends this one tween and not the whole step. An
// empty callback counts as success. False means the tween is now dead, and callers must not go on
// with it.
bool TweenRunner::Guard(Tween& tween, const std::function<void()>& call) {
    if (!call) {
        return true;
    }
    try {
        call();
        return true;
    } catch (const std::exception& error) {
        Log::Error("a tween of {} failed: {}", tween._target ? tween._target->ToString() : "a destroyed object",
                   error.what());
        tween._dead = true;
        return false;
    }
}

// Applies the value for the current elapsed time and returns whether the last loop is over. The
// result says nothing about failure: if the setter threw, the tween is dead, so callers check that
// as well.
bool TweenRunner::Evaluate(Tween& tween) {
    bool done = false;
    int loop = 0;
    float progress = 1;
    if (tween._duration <= 0) {
        done = true;
        // With no length there is nothing to divide by, so it jumps to the end of its last loop.
        // An endless tween of zero duration finishes at once too.
        loop = std::max(0, tween._loops - 1);
    } else if (tween._loops >= 0 && tween._elapsed >= tween._duration * static_cast<float>(tween._loops)) {
        done = true;
        // Progress stays 1 here. Dividing at the exact end would give the start of a following
        // loop instead: elapsed 2 of duration 2 is loop 1 at progress 0.
        loop = tween._loops - 1;
    } else {
        // With duration 2 and elapsed 2.5 this is loop 1 at progress 0.25.
        loop = static_cast<int>(std::floor(tween._elapsed / tween._duration));
        progress = (tween._elapsed - static_cast<float>(loop) * tween._duration) / tween._duration;
    }
    // Odd loops run backwards, so 0.25 in loop 1 becomes 0.75. A yoyo of two loops therefore ends
    // on its starting value.
    if (tween._loopType == LoopType::Yoyo && loop % 2 == 1) {
        progress = 1 - progress;
    }
    const float eased = tween._curve ? tween._curve->Evaluate(progress) : EaseValue(tween._ease, progress);
    Guard(tween, [&] { tween._apply(eased); });
    return done;
}

void TweenRunner::Finish(Tween& tween) {
    // Marked before the callback, so a Kill or Seek of this id from inside it finds nothing and
    // cannot complete the tween twice.
    tween._dead = true;
    Guard(tween, tween._onComplete);
}

void TweenRunner::Step(float deltaTime, float unscaledDeltaTime) {
    // Tweens made by callbacks during the step wait for the next one.
    const size_t count = _tweens.size();
    for (size_t i = 0; i < count; ++i) {
        // Reached by index, since callbacks may add tweens and move the list's storage. The tween
        // itself stays where it is.
        Tween& tween = *_tweens[i];
        if (tween._dead) {
            continue;
        }
        // A tween whose target is gone ends silently, without its completion callback.
        if (!tween._target) {
            tween._dead = true;
            continue;
        }
        const float step = tween._unscaled ? unscaledDeltaTime : deltaTime;
        if (!tween._started) {
            tween._waited += step;
            if (tween._waited < tween._delay) {
                continue;
            }
            tween._started = true;
            // The time beyond the delay is not lost: a delay of 0.5 with 0.6 waited starts at 0.1.
            tween._elapsed = tween._waited - tween._delay;
            if (!Guard(tween, tween._begin)) {
                continue;
            }
        } else {
            tween._elapsed += step;
        }
        const bool done = Evaluate(tween);
        // The setter may have thrown, killed this tween or destroyed the target; none of these
        // should reach the update or completion callbacks.
        if (tween._dead || !tween._target) {
            tween._dead = true;
            continue;
        }
        Guard(tween, tween._onUpdate);
        // The update callback may have killed the tween, in which case it does not complete.
        if (done && !tween._dead) {
            Finish(tween);
        }
    }
    std::erase_if(_tweens, [](const std::unique_ptr<Tween>& tween) { return tween->_dead; });
}

Tween* TweenRunner::Find(TweenId id) const {
    for (const auto& tween : _tweens) {
        if (tween->_id == id && !tween->_dead) {
            return tween.get();
        }
    }
    return nullptr;
}

// Without `complete` the tween just stops where it is and no callback runs. With it, the final
// value is applied and the completion callback is called, provided the target is alive and nothing
// throws.
bool TweenRunner::Kill(TweenId id, bool complete) {
    Tween* tween = Find(id);
    if (tween == nullptr) {
        return false;
    }
    if (complete && tween->_target) {
        // A tween still in its delay has not read its starting value yet, and its setter needs
        // that even to reach the end.
        if (!tween->_started) {
            tween->_started = true;
            Guard(*tween, tween->_begin);
        }
        // A tween that loops for ever completes at the end of the loop it is in.
        const float loops = tween->_loops < 0 ? std::floor(tween->_elapsed / std::max(tween->_duration, 1e-6f)) + 1
                                              : static_cast<float>(tween->_loops);
        tween->_elapsed = tween->_duration * loops;
        // Evaluate reports an end only for a finite count. With duration 2 and elapsed 3, the
        // count becomes 2 and the elapsed time 4, which is the end of the second loop.
        if (tween->_loops < 0) {
            tween->_loops = static_cast<int>(loops);
        }
        if (!tween->_dead) {
            Evaluate(*tween);
        }
        if (!tween->_dead) {
            Finish(*tween);
        }
    }
    tween->_dead = true;
    return true;
}

int TweenRunner::Kill(const Object& target, bool complete) {
    // Ids are gathered first because completion callbacks may add tweens and upset a loop over the
    // list. Tweens they add for the same target are left running.
    std::vector<TweenId> ids;
    for (const auto& tween : _tweens) {
        if (!tween->_dead && tween->_target.Get() == &target) {
            ids.push_back(tween->_id);
        }
    }
    for (TweenId id : ids) {
        Kill(id, complete);
    }
    return static_cast<int>(ids.size());
}

// Runs no completion callbacks. The entries stay in the list until the next Step, but lookups and
// counts skip them at once.
void TweenRunner::KillAll() {
    for (const auto& tween : _tweens) {
        tween->_dead = true;
    }
}

// Also true while the tween is waiting out its delay.
bool TweenRunner::IsPlaying(TweenId id) const {
    const Tween* tween = Find(id);
    return tween != nullptr && tween->_target;
}

int TweenRunner::CountFor(const Object& target) const {
    return static_cast<int>(std::ranges::count_if(
        _tweens, [&](const auto& tween) { return !tween->_dead && tween->_target.Get() == &target; }));
}

int TweenRunner::Count() const {
    return static_cast<int>(std::ranges::count_if(
        _tweens, [](const auto& tween) { return !tween->_dead && static_cast<bool>(tween->_target); }));
}

// Seconds count from the end of the delay, which is skipped. Seeking to or past the end of the
// last loop completes the tween, after which its id is no longer found; the update callback is not
// called.
bool TweenRunner::Seek(TweenId id, float seconds) {
    Tween* tween = Find(id);
    if (tween == nullptr || !tween->_target) {
        return false;
    }
    if (!tween->_started) {
        tween->_started = true;
        tween->_waited = tween->_delay;
        if (!Guard(*tween, tween->_begin)) {
            return false;
        }
    }
    tween->_elapsed = std::max(0.0f, seconds);
    if (Evaluate(*tween) && !tween->_dead) {
        Finish(*tween);
    }
    return true;
}

namespace tweens {

namespace {

TweenRunner& Runner() {
    return AnimationSystem::Instance().Tweens();
}

template <typename T, typename Blend>
Tween& Between(Object& target, Getter<T> get, Setter<T> set, T end, float duration, Blend blend) {
    // Shared by both closures: the second fills it when the tween begins and the first reads it on
    // every application. A delayed tween thus starts from the value at that moment, and later
    // loops reuse it.
    auto start = std::make_shared<T>();
    return Runner().Add(
        target, duration, [start, end, set = std::move(set), blend](float t) { set(blend(*start, end, t)); },
        [start, get = std::move(get)] { *start = get(); });
}

template <typename T>
T Straight(T a, T b, float t) {
    // Progress is not clamped, so a curve that overshoots carries the value past its end: from 2
    // to 10 at 1.25 gives 12.
    return a + (b - a) * t;
}

}  // namespace

Tween& To(Object& target, Getter<float> get, Setter<float> set, float end, float duration) {
    return Between<float>(target, std::move(get), std::move(set), end, duration, Straight<float>);
}

Tween& To(Object& target, Getter<Vec2> get, Setter<Vec2> set, Vec2 end, float duration) {
    return Between<Vec2>(target, std::move(get), std::move(set), end, duration, Straight<Vec2>);
}

Tween& To(Object& target, Getter<Vec3> get, Setter<Vec3> set, Vec3 end, float duration) {
    return Between<Vec3>(target, std::move(get), std::move(set), end, duration, Straight<Vec3>);
}

Tween& To(Object& target, Getter<Color> get, Setter<Color> set, Color end, float duration) {
    return Between<Color>(target, std::move(get), std::move(set), end, duration, Straight<Color>);
}

Tween& To(Object& target, Getter<Quat> get, Setter<Quat> set, Quat end, float duration) {
    // Normalised after the slerp so that rounding does not leave a rotation off unit length.
    return Between<Quat>(target, std::move(get), std::move(set), end, duration,
                         [](Quat a, Quat b, float t) { return glm::normalize(glm::slerp(a, b, t)); });
}

// Both ends are fixed at the call, so there is nothing to read at the start. The owner only
// decides how long the tween may live.
Tween& Value(Object& owner, float from, float to, float duration, Setter<float> onValue) {
    return Runner().Add(owner, duration,
                        [from, to, onValue = std::move(onValue)](float t) { onValue(from + (to - from) * t); });
}

// A sine of `vibrato` half-waves that fades out linearly. Elasticity scales only the swings below
// zero: with vibrato 5 and elasticity 0.5, t = 0.5 gives 0.5 and t = 0.3 gives -0.5 * 0.7 = -0.35.
float PunchShape(float t, int vibrato, float elasticity) {
    const float wave = std::sin(t * Pi * static_cast<float>(std::max(1, vibrato)));
    const float swing = wave < 0 ? wave * Clamp01(elasticity) : wave;
    return swing * (1 - Clamp01(t));
}

Tween& Punch(Object& target, Getter<Vec3> get, Setter<Vec3> set, Vec3 punch, float duration, int vibrato,
             float elasticity) {
    auto start = std::make_shared<Vec3>();
    Tween& tween = Runner().Add(
        target, duration,
        [start, punch, vibrato, elasticity, set = std::move(set)](float t) {
            set(*start + punch * PunchShape(t, vibrato, elasticity));
        },
        [start, get = std::move(get)] { *start = get(); });
    // The shape has its own fade, so an ease on top would distort its timing. It is zero at both
    // ends, which brings the value back to where it started.
    return tween.SetEase(Ease::Linear);
}

Vec3 PointOnPath(const std::vector<Vec3>& points, float t) {
    if (points.empty()) {
        return Vec3(0);
    }
    if (points.size() == 1) {
        return points[0];
    }
    const int segments = static_cast<int>(points.size()) - 1;
    const float along = Clamp01(t) * static_cast<float>(segments);
    // At t = 1 the position equals the segment count, so the index is held to the last segment and
    // f becomes 1, landing on the last point. With five points, t = 0.6 gives 2.4: segment 2 at
    // 0.4.
    const int i = std::min(static_cast<int>(along), segments - 1);
    const float f = along - static_cast<float>(i);
    // The end points stand in for the neighbours they lack.
    auto at = [&](int index) { return points[static_cast<size_t>(std::clamp(index, 0, segments))]; };
    const Vec3 p0 = at(i - 1);
    const Vec3 p1 = at(i);
    const Vec3 p2 = at(i + 1);
    const Vec3 p3 = at(i + 2);
    // Catmull-Rom: passes through every point, with tangents from the neighbours.
    return 0.5f * ((2.0f * p1) + (p2 - p0) * f + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * f * f +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * f * f * f);
}

// The current value is put in front of the points when the tween begins, so callers leave it out
// and even a single point makes a path. The list is shared so that the setter sees that insertion.
Tween& Path(Object& target, Getter<Vec3> get, Setter<Vec3> set, std::vector<Vec3> points, float duration) {
    auto path = std::make_shared<std::vector<Vec3>>(std::move(points));
    Tween& tween = Runner().Add(
        target, duration, [path, set = std::move(set)](float t) { set(PointOnPath(*path, t)); },
        [path, get = std::move(get)] { path->insert(path->begin(), get()); });
    return tween.SetEase(Ease::Linear);
}

// The tween belongs to the scene object, not the transform, so killing or counting by target must
// pass the object. The closures hold the transform by reference and rely on the runner to stop
// once that object is gone.
Tween& Move(Transform& transform, Vec3 end, float duration) {
    return To(
        transform.GetSceneObject(), [&transform] { return transform.Position(); },
        [&transform](Vec3 v) { transform.SetPosition(v); }, end, duration);
}

Tween& LocalMove(Transform& transform, Vec3 end, float duration) {
    return To(
        transform.GetSceneObject(), [&transform] { return transform.LocalPosition(); },
        [&transform](Vec3 v) { transform.SetLocalPosition(v); }, end, duration);
}

Tween& Scale(Transform& transform, Vec3 end, float duration) {
    return To(
        transform.GetSceneObject(), [&transform] { return transform.LocalScale(); },
        [&transform](Vec3 v) { transform.SetLocalScale(v); }, end, duration);
}

Tween& PunchScale(Transform& transform, Vec3 punch, float duration, int vibrato, float elasticity) {
    return Punch(
        transform.GetSceneObject(), [&transform] { return transform.LocalScale(); },
        [&transform](Vec3 v) { transform.SetLocalScale(v); }, punch, duration, vibrato, elasticity);
}

Tween& LocalPath(Transform& transform, std::vector<Vec3> points, float duration) {
    return Path(
        transform.GetSceneObject(), [&transform] { return transform.LocalPosition(); },
        [&transform](Vec3 v) { transform.SetLocalPosition(v); }, std::move(points), duration);
}

// Returns null when the property is unknown or no component on the object has it, so check before
// chaining settings.
Tween* Property(SceneObject& object, std::string_view property, float end, float duration) {
    const AnimatableProperties::Entry* entry = AnimatableProperties::Find(property);
    Component* component = entry != nullptr ? AnimatableProperties::TargetOn(object, *entry) : nullptr;
    if (component == nullptr) {
        Log::Error("{} has no property {} to tween", object.ToString(), property);
        return nullptr;
    }
    Ref<Component> ref(component);
    // The target here is the component: the tween ends with it, and a Kill by the scene object
    // does not match it.
    return &To(
        *component, [entry, ref] { return entry->get(*ref); }, [entry, ref](float v) { entry->set(*ref, v); }, end,
        duration);
}

int Kill(const Object& target, bool complete) {
    return Runner().Kill(target, complete);
}

bool Kill(TweenId id, bool complete) {
    return Runner().Kill(id, complete);
}

bool IsPlaying(TweenId id) {
    return Runner().IsPlaying(id);
}

bool Seek(TweenId id, float seconds) {
    return Runner().Seek(id, seconds);
}

}  // namespace tweens

}  // namespace rotfang
