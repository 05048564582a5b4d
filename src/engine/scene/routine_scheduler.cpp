/*
 * Runs routines that pause at waits, each held in an entry as a stack with the innermost routine
 * on top. Start runs a routine to its first wait; the Step calls then walk the entries, end those
 * whose owner is gone or inactive, and let IsDue choose which ones Advance resumes. A routine may
 * start or stop others while it runs, so stopping only marks entries dead, and Compact erases them
 * once _stepping is back at zero.
 */
#include "engine/scene/routine_scheduler.hpp"

#include "engine/core/event.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/scene/scene_object.hpp"

namespace rotfang {

RoutineId RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine.Valid()) {
        return 0;
    }
    Entry entry;
    // Ids count up from 1, which leaves 0 free to stand for no routine.
    entry.id = ++_lastId;
    entry.owner = Ref<Component>(&owner);
    entry.object = &owner.GetSceneObject();
    entry.stack.push_back(std::move(routine));
    _entries.push_back(std::move(entry));

    // Run to the first yield at once. The entry may move while it runs (routines started inside it),
    // so step a local copy and put it back.
    const size_t index = _entries.size() - 1;
    Entry running = std::move(_entries[index]);
    _stepping++;
    Advance(running);
    _stepping--;
    const RoutineId id = running.id;
    // Looked up by id because routines started meanwhile may have reallocated the vector. The
    // moved-from entry keeps its id, and nothing is erased while _stepping is above zero.
    const auto found = std::ranges::find_if(_entries, [id](const Entry& e) { return e.id == id; });
    // A Stop during the run marks the entry in the vector, not the local copy, so its flag is
    // saved before the move overwrites it.
    const bool stopped = found->dead;
    *found = std::move(running);
    found->dead = found->dead || stopped;
    if (_stepping == 0) {
        Compact();
    }
    return found->dead ? 0 : id;
}

// Resumes the top routine until it yields a real wait or the stack runs empty, which ends the
// entry. If A yields routine B, the stack [A] becomes [A, B]; when B finishes it is popped and A
// resumes within the same call, with no frame lost between them.
void RoutineScheduler::Advance(Entry& entry) {
    while (!entry.dead && !entry.stack.empty()) {
        Routine& top = entry.stack.back();
        bool yielded = false;
        try {
            yielded = top.Resume();
        } catch (...) {
            const Component* owner = entry.owner.Get();
            Log::Error("Routine of {} failed: {}",
                       owner != nullptr ? owner->ToString() : std::string("a destroyed component"),
                       detail::ExceptionText(std::current_exception()));
            // A failure in an inner routine ends the whole stack, so the outer ones waiting on it
            // don't resume.
            entry.dead = true;
            return;
        }
        if (entry.dead) {
            return;  // it stopped itself
        }
        if (!yielded) {
            entry.stack.pop_back();  // a finished inner routine hands back to the one that waited on it
            continue;
        }

        Routine::Instruction instruction = top.TakeCurrent();
        if (auto* inner = std::get_if<Routine>(&instruction)) {
            entry.stack.push_back(std::move(*inner));
            continue;
        }
        std::visit(
            [&entry, this](auto& wait) {
                using W = std::decay_t<decltype(wait)>;
                if constexpr (std::is_same_v<W, NextFrame>) {
                    entry.wait = Wait::Frame;
                } else if constexpr (std::is_same_v<W, Seconds>) {
                    entry.wait = Wait::GameSeconds;
                    entry.remaining = wait.value;
                } else if constexpr (std::is_same_v<W, RealSeconds>) {
                    entry.wait = Wait::RealUntil;
                    // Here remaining is a deadline, not a countdown: with the real clock at 12.0,
                    // a wait of 3 stores 15.0, and IsDue compares without reducing it.
                    entry.remaining = _time->RealtimeSinceStartup() + wait.value;
                } else if constexpr (std::is_same_v<W, EndOfFrame>) {
                    entry.wait = Wait::EndOfFrame;
                } else if constexpr (std::is_same_v<W, NextFixedStep>) {
                    entry.wait = Wait::FixedStep;
                } else if constexpr (std::is_same_v<W, WaitUntil>) {
                    entry.wait = Wait::Condition;
                    entry.condition = std::move(wait.condition);
                }
            },
            instruction);
        // An empty condition isn't called; it waits for the next frame pass, where IsDue takes it
        // as met.
        if (entry.wait == Wait::Condition && entry.condition && entry.condition()) {
            continue;  // already true: go on within this step
        }
        return;
    }
    entry.dead = true;
}

bool RoutineScheduler::IsDue(Entry& entry, Phase phase) {
    switch (entry.wait) {
        case Wait::Frame:
            return phase == Phase::Frame;
        case Wait::GameSeconds:
            if (phase != Phase::Frame) {
                return false;
            }
            // Only the frame pass gets here, so a pass in another phase takes no time off. A wait
            // of 0.05 with frames of 0.02 goes to 0.03, 0.01 and -0.01: due on the third, and the
            // overshoot isn't carried into the next wait.
            entry.remaining -= _time->DeltaTime();
            return entry.remaining <= 0;
        case Wait::RealUntil:
            return phase == Phase::Frame && _time->RealtimeSinceStartup() >= entry.remaining;
        case Wait::EndOfFrame:
            return phase == Phase::EndOfFrame;
        case Wait::FixedStep:
            return phase == Phase::Fixed;
        case Wait::Condition:
            if (phase != Phase::Frame) {
                return false;
            }
            try {
                return !entry.condition || entry.condition();
            } catch (...) {
                Log::Error("Wait condition of a routine failed: {}", detail::ExceptionText(std::current_exception()));
                entry.dead = true;
                return false;
            }
    }
    return false;
}

void RoutineScheduler::Step(Phase phase) {
    _stepping++;
    // Routines started during this pass wait for the next one.
    const size_t count = _entries.size();
    // Entries are only appended while _stepping is above zero, so index i still names the same
    // entry after Advance.
    for (size_t i = 0; i < count; ++i) {
        if (_entries[i].dead) {
            continue;
        }
        const Component* owner = _entries[i].owner.Get();
        // Checked before the phase, so any pass ends the routine of an inactive object; activating
        // it again later doesn't resume it.
        if (owner == nullptr || !owner->GetSceneObject().ActiveInHierarchy()) {
            _entries[i].dead = true;
            continue;
        }
        if (!IsDue(_entries[i], phase)) {
            continue;
        }
        Entry running = std::move(_entries[i]);
        Advance(running);
        const bool stopped = _entries[i].dead;
        _entries[i] = std::move(running);
        _entries[i].dead = _entries[i].dead || stopped;
    }
    _stepping--;
    if (_stepping == 0) {
        Compact();
    }
}

void RoutineScheduler::StepFrame() {
    Step(Phase::Frame);
}
void RoutineScheduler::StepFixed() {
    Step(Phase::Fixed);
}
void RoutineScheduler::StepEndOfFrame() {
    Step(Phase::EndOfFrame);
}

void RoutineScheduler::Stop(RoutineId id) {
    for (Entry& entry : _entries) {
        if (entry.id == id) {
            entry.dead = true;
        }
    }
    if (_stepping == 0) {
        Compact();
    }
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (Entry& entry : _entries) {
        if (entry.owner.Get() == &owner) {
            entry.dead = true;
        }
    }
    if (_stepping == 0) {
        Compact();
    }
}

void RoutineScheduler::StopAllOn(const SceneObject& object) {
    for (Entry& entry : _entries) {
        // Compares the stored address without reading through it, so entries whose owner ref
        // already gives null still match.
        if (entry.object == &object) {
            entry.dead = true;
        }
    }
    if (_stepping == 0) {
        Compact();
    }
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    return std::ranges::any_of(_entries, [id](const Entry& entry) { return entry.id == id && !entry.dead; });
}

size_t RoutineScheduler::Count() const {
    return static_cast<size_t>(std::ranges::count_if(_entries, [](const Entry& entry) { return !entry.dead; }));
}

void RoutineScheduler::Compact() {
    // Destroying a routine runs its locals' destructors, which may stop or start routines: detach first.
    std::vector<Entry> dead;
    for (Entry& entry : _entries) {
        if (entry.dead) {
            dead.push_back(std::move(entry));
        }
    }
    if (dead.empty()) {
        return;
    }
    std::erase_if(_entries, [](const Entry& entry) { return entry.dead || entry.stack.empty(); });
    // Keeps Stop and Start calls made by those destructors from compacting again inside this call;
    // what they mark dead goes at a later compaction.
    _stepping++;
    dead.clear();
    _stepping--;
}

void RoutineScheduler::Clear() {
    for (Entry& entry : _entries) {
        entry.dead = true;
    }
    if (_stepping == 0) {
        Compact();
    }
}

}  // namespace rotfang
