/*
 * Joins a component to its object, the scheduler and the routines of the running application, and
 * keeps the table of hooks by type. Delayed and repeated calls are small coroutines started
 * through `StartRoutine`, so its check for an inactive object covers them too.
 */
#include "engine/scene/component.hpp"

#include "engine/scene/application.hpp"
#include "engine/scene/scene_object.hpp"

#include <mutex>
#include <unordered_map>

namespace rotfang {

namespace {

// The function is taken by value so that the coroutine owns it while it waits; a reference could
// dangle after the first yield.
Routine DelayedCall(std::function<void()> function, float delay) {
    co_yield Seconds{delay};
    function();
}

Routine RepeatedCall(std::function<void()> function, float delay, float interval) {
    co_yield Seconds{delay};
    while (true) {
        function();
        // This yield hands control back after each call, even with an interval of 0.
        co_yield Seconds{interval};
    }
}

std::unordered_map<std::type_index, Hook>& HookTable() {
    // Built on first use, so types noted during static initialisation find it ready.
    static std::unordered_map<std::type_index, Hook> table;
    return table;
}

}  // namespace

Component::~Component() = default;

Transform& Component::GetTransform() const {
    return _object->GetTransform();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    _enabled = enabled;
    // With no object or no application only the flag changes, and there is nothing to refresh.
    if (_object != nullptr && Application::Exists()) {
        Scheduler().Refresh(*this);
    }
}

RoutineId Component::StartRoutine(Routine routine) {
    if (_object == nullptr || !_object->ActiveInHierarchy()) {
        Log::Error("Routine not started on {}: its object is inactive", ToString());
        // 0 stands for no routine started.
        return 0;
    }
    return Application::Current().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    Application::Current().Routines().Stop(id);
}

void Component::StopAllRoutines() {
    Application::Current().Routines().StopAll(*this);
}

RoutineId Component::Invoke(std::function<void()> function, float delay) {
    return StartRoutine(DelayedCall(std::move(function), delay));
}

RoutineId Component::InvokeRepeating(std::function<void()> function, float delay, float interval) {
    // A negative interval is raised to 0.
    return StartRoutine(RepeatedCall(std::move(function), delay, std::max(interval, 0.0f)));
}

std::string Component::ToString() const {
    return _object != nullptr ? fmt::format("{} ({})", _object->Name(), TypeName()) : TypeName();
}

Hook ComponentHooks::Of(const std::type_info& type) {
    const auto found = HookTable().find(type);
    // A type made without being noted is called for every hook: slower, never wrong.
    return found != HookTable().end() ? found->second : static_cast<Hook>(0xFFFFFFFFu);
}

void ComponentHooks::Set(const std::type_info& type, Hook hooks) {
    HookTable()[type] = hooks;
}

}  // namespace rotfang
