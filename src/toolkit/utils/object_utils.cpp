/*
 * Small helpers that tolerate missing objects and callbacks, a timing wrapper, and the lookup of
 * an advertising identifier. The lookup asks the source that was set or, without one, reads or
 * makes an id in the settings store. Source and cached id share one run-long state.
 */
#include "toolkit/utils/object_utils.hpp"

#include "engine/core/guid.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/run_long.hpp"
#include "engine/scene/scene_object.hpp"
#include "toolkit/logging/quill_log.hpp"
#include "toolkit/settings/player_prefs.hpp"

#include <chrono>
#include <random>

namespace rotfang {

void Utils::SafeSetActive(SceneObject* object, bool setActive) {
    // The liveness test comes first, so the flag is not read from a null or destroyed object.
    if (!IsAlive(object) || object->ActiveSelf() == setActive) {
        return;
    }
    object->SetActive(setActive);
}

void Utils::SafeInvoke(const std::function<void()>& action) {
    if (action) {
        action();
    }
}

void Profile::MeasureExecutionTime(const std::function<void()>& toMeasure) {
    // The steady clock does not jump when the system time is changed. If the action throws,
    // nothing is logged.
    const auto start = std::chrono::steady_clock::now();
    toMeasure();
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    Log::Info("Elapsed {}ms", elapsed.count());
}

namespace {

constexpr std::string_view InstallIdKey = "InstallAdvertisingId";

struct AdIdentifier {
    std::string cached;
    QuillAdIdentifierUtil::Source source;
};

/// The desktop's identifier: random, made once per install and kept in the settings store. It draws from
/// its own generator, so that it never moves the game's shared one.
std::string InstallIdentifier() {
    SettingsStore& store = PlayerPrefs::Store();
    std::string id = store.GetString(InstallIdKey);
    if (id.empty()) {
        Random random(std::random_device{}());
        id = Guid::New(random).ToString();
        store.SetString(InstallIdKey, id);
        store.Flush();
    }
    return id;
}

}  // namespace

void QuillAdIdentifierUtil::SetSource(Source source) {
    // The cached id stays as it is, so a new source has to be set before the first successful
    // fetch to be used by the cached getter.
    RunLong<AdIdentifier>().source = std::move(source);
}

std::string QuillAdIdentifierUtil::GetAdvertisingIdentifier() {
    AdIdentifier& state = RunLong<AdIdentifier>();
    if (state.cached.empty()) {
        state.cached = GetAndroidAdvertisingId();
    }
    return state.cached;
}

std::string QuillAdIdentifierUtil::GetAndroidAdvertisingId() {
    const AdIdentifier& state = RunLong<AdIdentifier>();
    // Covers the settings store as well as the source; the empty text returned on failure counts
    // as not cached yet.
    try {
        return state.source ? state.source() : InstallIdentifier();
    } catch (const std::exception& error) {
        QuillLog::Log("Unable to fetch advertising ID {0}", LogLevelType::Error, error.what());
        return {};
    }
}

}  // namespace rotfang
