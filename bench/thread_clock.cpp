/*
 * Joins the seconds and nanoseconds of the thread's processor clock into one figure: 2 s and
 * 500,000 ns give 2000.5.
 */
#include "bench/thread_clock.hpp"

#include <ctime>

namespace rotfang {

double ThreadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    constexpr double MsPerSecond = 1e3;
    constexpr double MsPerNanosecond = 1e-6;
    return static_cast<double>(now.tv_sec) * MsPerSecond + static_cast<double>(now.tv_nsec) * MsPerNanosecond;
}

}  // namespace rotfang
