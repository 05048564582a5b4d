#pragma once

#include "engine/core/math.hpp"

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

namespace rotfang {

namespace detail {
struct JobState;
}

/// The main thread's grip on a scheduled job: it tells whether the job has finished and waits for it.
/// An empty handle stands for a job that is already complete, so "depends on nothing" is `{}`.
///
/// Handles belong to the main thread: schedule, complete and drop them there.
class JobHandle {
public:
    JobHandle() = default;

    /// Waits until the job and everything it depends on have run. When the job, or a job it depends
    /// on, threw, the exception is rethrown here, once: a second `Complete` of this handle, or of any
    /// other handle that carries the same failure, returns quietly.
    void Complete() const;

    /// Whether the job has run (or failed, or was skipped because a dependency failed). Never waits.
    bool IsCompleted() const;

    /// Whether the handle names a job at all.
    bool IsValid() const { return _state != nullptr; }

private:
    friend class Jobs;
    explicit JobHandle(std::shared_ptr<detail::JobState> state) : _state(std::move(state)) {}

    std::shared_ptr<detail::JobState> _state;
};

/// A position and rotation that a job reads or writes in place of a scene transform.
struct JobTransform {
    Vec3 position{0};
    Quat rotation = Identity;
};

/// A list of transforms for jobs to work on. Its owner makes it once, with room for the most entries it
/// expects, copies the scene's transforms in before scheduling a job over it and copies them out after
/// completing it. Touching the list from the main thread while a job over it is still running is a
/// programming error and throws `std::logic_error`.
class TransformArray {
public:
    /// `desiredJobCount` is how many batches a job over the list is split into.
    explicit TransformArray(std::size_t capacity = 0, std::size_t desiredJobCount = 1);

    std::size_t Size() const { return _transforms.size(); }
    std::size_t DesiredJobCount() const { return _desiredJobCount; }

    void Add(const JobTransform& transform);
    /// Removes entry `index` by moving the last entry into its place, so parallel lists stay parallel.
    void RemoveAtSwapBack(std::size_t index);
    void Clear();

    JobTransform& operator[](std::size_t index);
    const JobTransform& operator[](std::size_t index) const;

private:
    friend class Jobs;
    void CheckIdle() const;

    std::vector<JobTransform> _transforms;
    std::size_t _desiredJobCount;
    JobHandle _job;
};

/// Parallel work on plain arrays, run on worker threads. Jobs are scheduled and completed on the main
/// thread; a job may depend on another and then starts only once that one has finished. A job body
/// must touch only the array slots of the indices it is given, so that no locks are needed: the main
/// thread reads or writes those arrays only after completing the job.
///
/// A body that throws ends its job; the jobs that depend on it are skipped, and the exception reaches
/// the main thread at `Complete`. A failure that no handle ever completes is logged as an error.
class Jobs {
public:
    using RangeBody = std::function<void(std::size_t begin, std::size_t end)>;
    using TransformBody = std::function<void(std::size_t index, JobTransform& transform)>;

    /// Runs `body` over the indices 0 .. count - 1, in ranges of at most `batch` indices (a batch of 0
    /// counts as 1). Ranges may run at the same time and in any order.
    static JobHandle ParallelFor(std::size_t count, std::size_t batch, RangeBody body, JobHandle dependsOn = {});

    /// Runs `body` once for each entry of the list, split into the list's desired number of batches.
    /// The list's size is taken now; the list must not change until the job is complete.
    static JobHandle ParallelFor(TransformArray& transforms, TransformBody body, JobHandle dependsOn = {});

    /// Runs `body` over the indices 0 .. count - 1 in ranges of at most `batch` indices, as `ParallelFor`
    /// does, and returns once every range has run. It allocates nothing, and with one worker it runs the
    /// ranges on the calling thread in index order, so that a step that must wait for its results anyway
    /// pays no hand-over to a worker. The body is only borrowed. An exception from it reaches the caller.
    template <typename Body>
    static void ParallelForNow(std::size_t count, std::size_t batch, const Body& body) {
        RunRanges(count, batch, &body, [](const void* context, std::size_t begin, std::size_t end) {
            (*static_cast<const Body*>(context))(begin, end);
        });
    }

    /// Runs `body` once, on a worker thread.
    static JobHandle Run(std::function<void()> body, JobHandle dependsOn = {});

    /// A handle that completes when all of `handles` have.
    static JobHandle Combine(std::span<const JobHandle> handles);
    static JobHandle Combine(std::initializer_list<JobHandle> handles);

    /// Waits for every job scheduled so far. Failures that no handle delivered are logged.
    static void CompleteAll();

    /// Sets the number of worker threads, from 1 to one fewer than the cores; 0 takes that most.
    /// Completes every job scheduled so far first. One worker runs the batches one after another, in
    /// index order, which makes it the reference that results with many workers are compared with.
    static void SetWorkerCount(int count);
    static int WorkerCount();

private:
    using RangeCall = void (*)(const void* context, std::size_t begin, std::size_t end);

    static void RunRanges(std::size_t count, std::size_t batch, const void* context, RangeCall call);
    static JobHandle Schedule(std::function<void()> body, std::span<const JobHandle> dependencies);
};

}  // namespace rotfang
