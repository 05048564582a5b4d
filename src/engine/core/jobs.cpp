#include "engine/core/jobs.hpp"

#include "engine/core/event.hpp"
#include "engine/core/log.hpp"
#include "engine/core/run_long.hpp"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>
#include <tbb/partitioner.h>
#include <tbb/task_arena.h>

#include <atomic>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace rotfang {

namespace detail {

/// An exception thrown by a job body, shared by the job and every job that was skipped because of it, so
/// that it is delivered to the main thread once.
struct JobFailure {
    explicit JobFailure(std::exception_ptr thrown) : error(std::move(thrown)) {}
    JobFailure(const JobFailure&) = delete;
    JobFailure& operator=(const JobFailure&) = delete;

    ~JobFailure() {
        if (!delivered.load()) {
            Log::Error("A job failed and no one completed it: {}", ExceptionText(error));
        }
    }

    std::exception_ptr error;
    std::atomic<bool> delivered{false};
};

struct JobState {
    std::function<void()> body;  ///< Empty for a handle that only combines others.

    /// Dependencies still running, plus one while the job is being scheduled.
    std::atomic<int> pending{1};
    std::atomic<bool> done{false};

    std::mutex mutex;  // Guards the three fields below.
    bool finished = false;
    std::vector<std::shared_ptr<JobState>> dependents;
    std::shared_ptr<JobFailure> failure;
};

}  // namespace detail

namespace {

using detail::JobFailure;
using detail::JobState;

/// The worker threads and the jobs in flight, which are waited for before the workers change or go.
class JobRuntime {
public:
    JobRuntime() : _mainThread(std::this_thread::get_id()) { Start(0); }

    /// Scheduling touches the list of jobs in flight, which only the main thread keeps.
    void CheckMainThread() const {
        if (std::this_thread::get_id() != _mainThread) {
            throw std::logic_error("Jobs are scheduled and completed on the main thread only");
        }
    }

    ~JobRuntime() { WaitForAll(); }

    int WorkerCount() const { return _workerCount; }
    tbb::task_arena& Arena() { return *_arena; }

    void Start(int count) {
        // The pool has a thread for each core but the main thread's; asking for more only warns.
        const int cores = std::max(2, static_cast<int>(std::thread::hardware_concurrency()));
        _workerCount = std::clamp(count > 0 ? count : cores - 1, 1, cores - 1);
        // No slot is kept for the main thread: it only waits, so `count` threads do all the work.
        _arena = std::make_unique<tbb::task_arena>(_workerCount, 0);
    }

    void Restart(int count) {
        WaitForAll();
        _arena.reset();
        Start(count);
    }

    void Track(const std::shared_ptr<JobState>& state) {
        std::erase_if(_inFlight, [](const std::shared_ptr<JobState>& job) { return job->done.load(); });
        _inFlight.push_back(state);
    }

    void WaitForAll() {
        // Jobs hold the failures they carry; dropping ours logs those that no one delivered.
        for (const std::shared_ptr<JobState>& job : _inFlight) {
            job->done.wait(false);
            // Logged now: the last holder of the failure may be a worker that lets go a moment later.
            std::shared_ptr<JobFailure> failure;
            {
                std::lock_guard lock(job->mutex);
                failure = job->failure;
            }
            if (failure != nullptr && !failure->delivered.exchange(true)) {
                Log::Error("A job failed and no one completed it: {}", detail::ExceptionText(failure->error));
            }
        }
        _inFlight.clear();
    }

    void Enqueue(const std::shared_ptr<JobState>& state);

private:
    std::thread::id _mainThread;
    int _workerCount = 1;
    std::unique_ptr<tbb::task_arena> _arena;
    std::vector<std::shared_ptr<JobState>> _inFlight;
};

JobRuntime& Runtime() {
    return RunLong<JobRuntime>();
}

void Release(const std::shared_ptr<JobState>& state, tbb::task_arena* arena);

void Execute(const std::shared_ptr<JobState>& state, tbb::task_arena* arena) {
    std::shared_ptr<JobFailure> failure;
    {
        std::lock_guard lock(state->mutex);
        failure = state->failure;
    }
    if (failure == nullptr && state->body) {
        try {
            state->body();
        } catch (...) {
            failure = std::make_shared<JobFailure>(std::current_exception());
        }
    }
    // The body may hold captures whose release must not wait for the last handle.
    state->body = nullptr;

    std::vector<std::shared_ptr<JobState>> dependents;
    {
        std::lock_guard lock(state->mutex);
        state->finished = true;
        state->failure = failure;
        dependents.swap(state->dependents);
    }
    // Done before the dependents start, so that a dependent's completion implies its dependencies'.
    state->done.store(true);
    state->done.notify_all();

    for (const std::shared_ptr<JobState>& dependent : dependents) {
        if (failure != nullptr) {
            std::lock_guard lock(dependent->mutex);
            if (dependent->failure == nullptr) {
                dependent->failure = failure;
            }
        }
        Release(dependent, arena);
    }
}

/// Counts one dependency of `state` as finished, and starts the job when it was the last.
void Release(const std::shared_ptr<JobState>& state, tbb::task_arena* arena) {
    if (state->pending.fetch_sub(1) != 1) {
        return;
    }
    if (!state->body) {
        Execute(state, arena);
        return;
    }
    arena->enqueue([state, arena] { Execute(state, arena); });
}

void JobRuntime::Enqueue(const std::shared_ptr<JobState>& state) {
    Release(state, _arena.get());
}

/// Runs `runBatch` for every batch index below `batches`: one after another, in index order, when `serial`,
/// else spread over the workers one batch at a time.
template <typename RunBatch>
void ForEachBatch(std::size_t batches, bool serial, const RunBatch& runBatch) {
    if (serial) {
        for (std::size_t index = 0; index < batches; ++index) {
            runBatch(index);
        }
        return;
    }
    tbb::parallel_for(
        tbb::blocked_range<std::size_t>(0, batches, 1),
        [&](const tbb::blocked_range<std::size_t>& range) {
            for (std::size_t index = range.begin(); index != range.end(); ++index) {
                runBatch(index);
            }
        },
        tbb::simple_partitioner());
}

}  // namespace

void JobHandle::Complete() const {
    if (_state == nullptr) {
        return;
    }
    _state->done.wait(false);

    std::shared_ptr<JobFailure> failure;
    {
        std::lock_guard lock(_state->mutex);
        failure = _state->failure;
    }
    if (failure != nullptr && !failure->delivered.exchange(true)) {
        std::rethrow_exception(failure->error);
    }
}

bool JobHandle::IsCompleted() const {
    return _state == nullptr || _state->done.load();
}

TransformArray::TransformArray(std::size_t capacity, std::size_t desiredJobCount)
    : _desiredJobCount(std::max<std::size_t>(1, desiredJobCount)) {
    _transforms.reserve(capacity);
}

void TransformArray::CheckIdle() const {
    if (!_job.IsCompleted()) {
        throw std::logic_error("A transform array was touched while a job was running over it");
    }
}

void TransformArray::Add(const JobTransform& transform) {
    CheckIdle();
    _transforms.push_back(transform);
}

void TransformArray::RemoveAtSwapBack(std::size_t index) {
    CheckIdle();
    if (index >= _transforms.size()) {
        throw std::out_of_range("Transform array index out of range");
    }
    _transforms[index] = _transforms.back();
    _transforms.pop_back();
}

void TransformArray::Clear() {
    CheckIdle();
    _transforms.clear();
}

JobTransform& TransformArray::operator[](std::size_t index) {
    CheckIdle();
    return _transforms.at(index);
}

const JobTransform& TransformArray::operator[](std::size_t index) const {
    CheckIdle();
    return _transforms.at(index);
}

JobHandle Jobs::ParallelFor(std::size_t count, std::size_t batch, RangeBody body, JobHandle dependsOn) {
    batch = std::max<std::size_t>(1, batch);
    const std::size_t batches = (count + batch - 1) / batch;
    const bool serial = Runtime().WorkerCount() == 1;
    auto run = [count, batch, batches, serial, body = std::move(body)] {
        ForEachBatch(batches, serial,
                     [&](std::size_t index) { body(index * batch, std::min(count, (index + 1) * batch)); });
    };
    return Run(std::move(run), std::move(dependsOn));
}

void Jobs::RunRanges(std::size_t count, std::size_t batch, const void* context, RangeCall call) {
    JobRuntime& runtime = Runtime();
    runtime.CheckMainThread();
    batch = std::max<std::size_t>(1, batch);
    const std::size_t batches = (count + batch - 1) / batch;
    const auto runBatch = [&](std::size_t index) {
        call(context, index * batch, std::min(count, (index + 1) * batch));
    };
    if (runtime.WorkerCount() == 1 || batches <= 1) {
        ForEachBatch(batches, true, runBatch);
        return;
    }
    // Isolated, so that while it waits the calling thread takes on no job scheduled earlier.
    runtime.Arena().execute([&] { tbb::this_task_arena::isolate([&] { ForEachBatch(batches, false, runBatch); }); });
}

JobHandle Jobs::ParallelFor(TransformArray& transforms, TransformBody body, JobHandle dependsOn) {
    transforms.CheckIdle();
    const std::size_t count = transforms.Size();
    const std::size_t batch = (count + transforms.DesiredJobCount() - 1) / transforms.DesiredJobCount();
    JobTransform* data = transforms._transforms.data();
    JobHandle handle = ParallelFor(
        count, batch,
        [data, body = std::move(body)](std::size_t begin, std::size_t end) {
            for (std::size_t index = begin; index < end; ++index) {
                body(index, data[index]);
            }
        },
        std::move(dependsOn));
    transforms._job = handle;
    return handle;
}

JobHandle Jobs::Run(std::function<void()> body, JobHandle dependsOn) {
    if (!body) {
        throw std::invalid_argument("A job needs a body");
    }
    return Schedule(std::move(body), std::span<const JobHandle>(&dependsOn, 1));
}

JobHandle Jobs::Combine(std::span<const JobHandle> handles) {
    return Schedule({}, handles);
}

JobHandle Jobs::Combine(std::initializer_list<JobHandle> handles) {
    return Schedule({}, std::span<const JobHandle>(handles.begin(), handles.size()));
}

JobHandle Jobs::Schedule(std::function<void()> body, std::span<const JobHandle> dependencies) {
    JobRuntime& runtime = Runtime();
    runtime.CheckMainThread();
    auto state = std::make_shared<JobState>();
    state->body = std::move(body);

    for (const JobHandle& dependency : dependencies) {
        if (dependency._state == nullptr) {
            continue;
        }
        JobState& before = *dependency._state;
        std::lock_guard lock(before.mutex);
        if (!before.finished) {
            state->pending.fetch_add(1);
            before.dependents.push_back(state);
        } else if (before.failure != nullptr) {
            // Earlier dependencies may already be writing to this job; they too take its lock.
            std::lock_guard ownLock(state->mutex);
            if (state->failure == nullptr) {
                state->failure = before.failure;
            }
        }
    }

    runtime.Track(state);
    runtime.Enqueue(state);
    return JobHandle(std::move(state));
}

void Jobs::CompleteAll() {
    Runtime().WaitForAll();
}

void Jobs::SetWorkerCount(int count) {
    Runtime().Restart(count);
}

int Jobs::WorkerCount() {
    return Runtime().WorkerCount();
}

}  // namespace rotfang
