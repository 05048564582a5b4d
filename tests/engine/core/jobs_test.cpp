/*
 * Checks that jobs give the same results however many workers run them, and pins the rules callers
 * rely on. JobHandles carry the order between passes, and Complete is where the main thread waits
 * and where a job's exception comes out. Many jobs here capture locals by reference, so a test has
 * to complete them before those locals go out of scope. The worker count is shared by all jobs,
 * which is why the fixture sets it back to 0 after each test.
 */
#include "engine/core/jobs.hpp"

#include "engine/core/log.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace rotfang {

namespace {

constexpr int ManyWorkers = 8;

class JobsTest : public ::testing::Test {
protected:
    void TearDown() override { Jobs::SetWorkerCount(0); }
};

/// Two chained passes, the second reading slots the first wrote in other batches, and a transform pass.
struct Results {
    std::vector<int> sums;
    std::vector<int> visits;
    std::vector<Vec3> positions;
};

Results RunChain(int workers, std::size_t count, std::size_t batch) {
    Jobs::SetWorkerCount(workers);
    std::vector<int> values(count);
    Results results{std::vector<int>(count), std::vector<int>(count), {}};
    // Atomic, so that an index wrongly handed to two workers at once would still be counted twice.
    std::vector<std::atomic<int>> visits(count);

    JobHandle fill = Jobs::ParallelFor(count, batch, [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            values[i] = static_cast<int>(i * i % 97);
            visits[i].fetch_add(1);
        }
    });
    JobHandle mirror = Jobs::ParallelFor(
        count, batch,
        [&](std::size_t begin, std::size_t end) {
            for (std::size_t i = begin; i < end; ++i) {
                // Reads a slot that another batch may have written: with 1000 indices in batches
                // of 7, index 0 needs slot 999 from the last batch. Hence the dependency on all of
                // fill, not just on the batch with the same range.
                results.sums[i] = values[i] + values[count - 1 - i];
            }
        },
        fill);

    // Starts empty whatever count is; the loop below adds the entries.
    TransformArray transforms(count, 10);
    for (std::size_t i = 0; i < count; ++i) {
        transforms.Add({.position = Vec3(static_cast<float>(i), 0, 0)});
    }
    // Touches only the transforms, so it needs no dependency and may overlap with the other two
    // passes.
    JobHandle move = Jobs::ParallelFor(transforms, [](std::size_t index, JobTransform& transform) {
        transform.position += Vec3(0, static_cast<float>(index % 5), 1);
    });

    // Also waits for fill, through mirror. Reading the results or returning any earlier would race
    // with jobs that still use these locals.
    Jobs::Combine({mirror, move}).Complete();
    for (std::size_t i = 0; i < count; ++i) {
        results.visits[i] = visits[i].load();
        results.positions.push_back(transforms[i].position);
    }
    return results;
}

}  // namespace

TEST_F(JobsTest, ManyWorkersGiveTheSameResultAsOne) {
    struct Case {
        std::size_t count, batch;
    };
    // An empty range, a single index, 142 full batches with 6 indices left over, a batch size of
    // zero that must still cover everything, and a larger range of 78 full batches and 8 left
    // over.
    for (const Case& c : {Case{0, 10}, Case{1, 1}, Case{1000, 7}, Case{100, 0}, Case{5000, 64}}) {
        SCOPED_TRACE(fmt::format("{} indices in batches of {}", c.count, c.batch));
        const Results one = RunChain(1, c.count, c.batch);
        const Results many = RunChain(ManyWorkers, c.count, c.batch);
        EXPECT_EQ(one.sums, many.sums);
        EXPECT_EQ(one.positions, many.positions);
        EXPECT_EQ(many.visits, std::vector<int>(c.count, 1));
        // Calling back() on an empty vector is undefined, so the empty case stops here.
        if (c.count > 0) {
            // For 1000 indices the last position is (999, 4, 1), as 999 % 5 is 4.
            EXPECT_EQ(one.positions.back(), Vec3(c.count - 1, (c.count - 1) % 5, 1));
        }
    }
}

TEST_F(JobsTest, BatchesCoverTheRangeInSlicesOfTheBatchSize) {
    // With one worker the batches come in order and may push into a plain vector.
    Jobs::SetWorkerCount(1);
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    Jobs::ParallelFor(25, 10, [&](std::size_t begin, std::size_t end) { ranges.emplace_back(begin, end); }).Complete();
    EXPECT_EQ(ranges, (std::vector<std::pair<std::size_t, std::size_t>>{{0, 10}, {10, 20}, {20, 25}}));
}

TEST_F(JobsTest, ARunNowCoversTheRangeOnceAndWithOneWorkerStaysOnTheCallingThread) {
    for (const int workers : {1, ManyWorkers}) {
        SCOPED_TRACE(fmt::format("{} workers", workers));
        Jobs::SetWorkerCount(workers);
        std::vector<std::atomic<int>> visits(1003);
        std::atomic<int> elsewhere{0};
        const std::thread::id caller = std::this_thread::get_id();
        std::vector<std::pair<std::size_t, std::size_t>> ranges;
        Jobs::ParallelForNow(visits.size(), 100, [&](std::size_t begin, std::size_t end) {
            for (std::size_t i = begin; i < end; ++i) {
                visits[i].fetch_add(1);
            }
            // Counts the batches that ran on another thread. With many workers the number depends
            // on scheduling, so only the one worker case checks it.
            elsewhere += std::this_thread::get_id() != caller ? 1 : 0;
            if (workers == 1) {
                ranges.emplace_back(begin, end);
            }
        });
        EXPECT_TRUE(std::ranges::all_of(visits, [](const std::atomic<int>& v) { return v.load() == 1; }));
        if (workers == 1) {
            EXPECT_EQ(elsewhere.load(), 0);
            // 1003 indices in hundreds make ten full batches and a last one of three.
            EXPECT_EQ(ranges.size(), 11u);
            EXPECT_EQ(ranges.back(), std::make_pair(std::size_t{1000}, std::size_t{1003}));
        }
        EXPECT_THROW(Jobs::ParallelForNow(50, 5,
                                          [](std::size_t begin, std::size_t) {
                                              // The batches begin at 0, 5, 10 and so on, so
                                              // exactly one of them throws. There is no handle
                                              // here, so the exception has to leave the call
                                              // itself.
                                              if (begin == 20) {
                                                  throw std::runtime_error("bad slot");
                                              }
                                          }),
                     std::runtime_error);
    }
}

TEST_F(JobsTest, AJobStartsOnlyAfterEverythingItDependsOn) {
    Jobs::SetWorkerCount(ManyWorkers);
    for (int round = 0; round < 20; ++round) {
        std::atomic<int> slowDone{0};
        auto slow = [&] {
            // The delay gives a dependent that ignores its dependencies time to start early and
            // see too small a count.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            slowDone.fetch_add(1);
        };
        JobHandle first = Jobs::Run(slow);
        JobHandle second = Jobs::ParallelFor(4, 1, [&](std::size_t, std::size_t) { slow(); });
        int seen = -1;
        JobHandle last = Jobs::Run([&] { seen = slowDone.load(); }, Jobs::Combine({first, second}));
        last.Complete();
        // One call from first and four from the batches of second.
        EXPECT_EQ(seen, 5);
        EXPECT_TRUE(first.IsCompleted());
        EXPECT_TRUE(second.IsCompleted());
    }

    // A dependency that finished before the dependent was scheduled holds nothing up.
    JobHandle done = Jobs::Run([] {});
    done.Complete();
    bool ran = false;
    Jobs::Run([&] { ran = true; }, done).Complete();
    EXPECT_TRUE(ran);
}

TEST_F(JobsTest, AnExceptionReachesTheMainThreadOnceAtComplete) {
    // Clears errors counted by earlier tests, which would spoil the check for zero at the end.
    Log::ResetCounts();
    for (int workers : {1, ManyWorkers}) {
        SCOPED_TRACE(fmt::format("{} workers", workers));
        Jobs::SetWorkerCount(workers);
        bool dependentRan = false;
        JobHandle failing = Jobs::ParallelFor(100, 10, [](std::size_t begin, std::size_t) {
            if (begin == 50) {
                throw std::runtime_error("bad slot");
            }
        });
        // Is skipped because its dependency failed, yet passes that failure on to whoever
        // completes it.
        JobHandle dependent = Jobs::Run([&] { dependentRan = true; }, failing);

        EXPECT_THROW(
            {
                try {
                    dependent.Complete();
                } catch (const std::runtime_error& error) {
                    EXPECT_STREQ(error.what(), "bad slot");
                    // The inner block checks the text; throwing again lets EXPECT_THROW see the
                    // type.
                    throw;
                }
            },
            std::runtime_error);
        EXPECT_FALSE(dependentRan);
        // The failure has been delivered through dependent, so neither handle throws it a second
        // time.
        EXPECT_NO_THROW(dependent.Complete());
        EXPECT_NO_THROW(failing.Complete());
        EXPECT_TRUE(failing.IsCompleted());
    }
    Jobs::CompleteAll();
    EXPECT_EQ(Log::ErrorCount(), 0) << "a delivered failure is not logged again";
}

TEST_F(JobsTest, CompletingTwiceOrNothingIsHarmlessAndOnlyTheMainThreadSchedules) {
    int runs = 0;
    JobHandle job = Jobs::Run([&] { ++runs; });
    job.Complete();
    job.Complete();
    EXPECT_EQ(runs, 1);

    JobHandle empty;
    EXPECT_TRUE(empty.IsCompleted());
    EXPECT_NO_THROW(empty.Complete());
    EXPECT_NO_THROW(Jobs::Combine({}).Complete());

    std::atomic<bool> refused{false};
    Jobs::Run([&] {
        // Caught inside the job, since an exception that escaped would come out of Complete
        // instead.
        try {
            Jobs::Run([] {});
        } catch (const std::logic_error&) {
            refused = true;
        }
    }).Complete();
    EXPECT_TRUE(refused) << "a job cannot schedule another";
}

TEST_F(JobsTest, AFailureThatNoOneCompletesIsLogged) {
    std::vector<std::string> errors;
    // The sink writes to the local errors vector, so it must be removed before that vector goes
    // away.
    const int sink = Log::AddSink([&](const LogEntry& entry) {
        if (entry.level == LogLevel::Error) {
            errors.push_back(entry.text);
        }
    });
    // The handle is dropped, so no one can call Complete on it and the failure can only go to the
    // log.
    Jobs::Run([] { throw std::runtime_error("lost"); });
    Jobs::CompleteAll();
    Log::RemoveSink(sink);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("lost"), std::string::npos);
    Log::ResetCounts();
}

TEST_F(JobsTest, ATransformArrayIsOffLimitsWhileAJobRunsOverIt) {
    Jobs::SetWorkerCount(ManyWorkers);
    TransformArray transforms(4, 2);
    transforms.Add({});
    transforms.Add({.position = Vec3(2, 0, 0)});
    // Holds the job at its first transform, so that it is surely unfinished when the main thread
    // touches the array.
    std::atomic<bool> go{false};
    JobHandle job = Jobs::ParallelFor(transforms, [&](std::size_t, JobTransform& transform) {
        go.wait(false);
        transform.position.y = 1;
    });

    // These two must not become ASSERTs: returning early would leave the job waiting for a gate
    // that no one opens.
    EXPECT_THROW(transforms[0], std::logic_error);
    EXPECT_THROW(transforms.Add({}), std::logic_error);
    // The store comes before the notify, so a worker that arrives late finds true and does not
    // wait at all.
    go.store(true);
    go.notify_all();
    job.Complete();

    // The last entry moves into slot 0, so (2, 0, 0) ends up there, with the y of 1 that the job
    // gave it.
    transforms.RemoveAtSwapBack(0);
    ASSERT_EQ(transforms.Size(), 1u);
    EXPECT_EQ(transforms[0].position, Vec3(2, 1, 0));
}

}  // namespace rotfang
