#include "engine/core/promise.hpp"

#include "engine/core/run_long.hpp"

namespace rotfang {

namespace {

struct PendingRejection {
    std::shared_ptr<void> keepAlive;
    const bool* handled;
    const std::string* name;
    std::exception_ptr error;
};

/// Rejections waiting for the end of the frame, and the listeners of the notice.
struct PromiseRuntime {
    std::vector<PendingRejection> pending;
    Event<const UnhandledRejection&> unhandled;
};

}  // namespace

namespace detail {

void NoteRejection(std::shared_ptr<void> data, const bool* handled, const std::string* name, std::exception_ptr error) {
    RunLong<PromiseRuntime>().pending.push_back({std::move(data), handled, name, std::move(error)});
}

}  // namespace detail

Event<const UnhandledRejection&>& Promises::UnhandledRejected() {
    return RunLong<PromiseRuntime>().unhandled;
}

void Promises::ReportUnhandled() {
    PromiseRuntime& runtime = RunLong<PromiseRuntime>();
    // Reporting may reject further promises; those wait for the next report.
    std::vector<PendingRejection> pending = std::move(runtime.pending);
    runtime.pending.clear();
    for (const PendingRejection& rejection : pending) {
        if (*rejection.handled) {
            continue;
        }
        const UnhandledRejection notice{rejection.name->empty() ? "a promise" : *rejection.name, rejection.error};
        if (runtime.unhandled.Empty()) {
            Log::Error("Unhandled promise rejection on {}: {}", notice.sender, detail::ExceptionText(notice.error));
        } else {
            runtime.unhandled.Raise(notice);
        }
    }
}

}  // namespace rotfang
