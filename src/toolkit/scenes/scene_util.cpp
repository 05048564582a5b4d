/*
 * Starts scene loads and unloads by build index and turns their progress into promises and
 * routines. The Try and Ensure calls all pass through TryLoadScene, which raises a per-scene flag,
 * starts the load, and leaves a polling wait to lower the flag once the scene is loaded or the
 * wait ends otherwise. The flags and the playing state share one run-long object. Unloads run as a
 * routine, one scene at a time.
 */
#include "toolkit/scenes/scene_util.hpp"

#include "engine/core/log.hpp"
#include "engine/core/run_long.hpp"
#include "engine/scene/application.hpp"
#include "toolkit/core/safe_invoke.hpp"

#include <algorithm>
#include <stdexcept>

namespace rotfang {

namespace {

/// The loading flags of the run, one per scene of the build.
struct SceneLoading {
    std::vector<bool> flags;
    bool isPlaying = true;

    // Returns a proxy into the vector, which a later resize may invalidate, so use it at once and
    // don't store it. In a build of 5 scenes, 0 to 4 are accepted while -1 and 5 throw.
    std::vector<bool>::reference Flag(int sceneIndex) {
        const int count = Scenes().BuildCount();
        if (sceneIndex < 0 || sceneIndex >= count) {
            throw std::out_of_range(fmt::format("No scene with build index {} (the build has {})", sceneIndex, count));
        }
        flags.resize(static_cast<size_t>(count), false);
        return flags[static_cast<size_t>(sceneIndex)];
    }
};

SceneLoading& Loading() {
    return RunLong<SceneLoading>();
}

// The list is taken by value because the routine resumes after its caller has returned and needs
// its own copy.
Routine UnloadOneByOne(std::vector<int> scenesToUnload) {
    for (const int sceneIndex : scenesToUnload) {
        // Checked when the scene's turn comes, so a duplicate or a scene unloaded meanwhile is
        // skipped.
        if (!Scenes().IsLoaded(sceneIndex)) {
            continue;
        }
        const Promise<> unloaded = Scenes().UnloadSceneAsync(sceneIndex);
        // Waits for the promise to settle, not to succeed, so a failed unload does not hold up the
        // rest of the list.
        co_yield WaitUntil{[unloaded] { return !unloaded.IsPending(); }};
    }
}

}  // namespace

bool SceneUtil::IsSceneLoaded(int sceneIndex) {
    return Scenes().IsLoaded(sceneIndex);
}

bool SceneUtil::IsSceneLoading(int sceneIndex) {
    return Loading().Flag(sceneIndex);
}

bool SceneUtil::TryLoadSceneSingle(int sceneIndex, bool loadAsync) {
    return TryLoadScene(sceneIndex, loadAsync, true);
}

bool SceneUtil::TryLoadSceneAdditive(int sceneIndex, bool loadAsync) {
    return TryLoadScene(sceneIndex, loadAsync, false);
}

bool SceneUtil::TryLoadScene(int sceneIndex, bool loadAsync, bool single) {
    SceneLoading& loading = Loading();
    // A vector<bool> proxy despite the plain auto: assigning to it below writes the shared flag.
    // This line also rejects a bad index before anything is started.
    auto flag = loading.Flag(sceneIndex);
    if (IsSceneLoaded(sceneIndex)) {
        return false;
    }
    if (flag) {
        return true;
    }
    // Raised before the load starts, so a request for the same scene made while LoadScene runs
    // finds it under way.
    flag = true;
    const LoadSceneMode mode = single ? LoadSceneMode::Single : LoadSceneMode::Additive;
    if (loadAsync) {
        // Its failure is logged by the scene manager; the wait below settles the flag either way.
        Scenes().LoadSceneAsync(sceneIndex, mode).Catch([](const std::exception_ptr&) {});
    } else {
        Scenes().LoadScene(sceneIndex, mode);
    }
    // The flag is cleared however the wait ends, so that a load that timed out can be asked for again.
    // The time-out itself still reaches the log of unhandled rejections.
    WaitForScene(sceneIndex).Finally([sceneIndex] {
        // The wait may settle after the application is gone. The flag is looked up afresh by
        // index, since a captured proxy could point into storage that has been reallocated.
        if (Application::Exists()) {
            Loading().Flag(sceneIndex) = false;
        }
    });
    return true;
}

Promise<> SceneUtil::WaitForScene(int sceneIndex, float timeout) {
    return PromiseUtils::WaitForCondition([sceneIndex] { return IsSceneLoaded(sceneIndex); }, timeout, true);
}

Promise<> SceneUtil::WaitForActiveScene(int sceneIndex, float timeout) {
    return WaitForActiveScene(std::vector<int>{sceneIndex}, timeout);
}

Promise<> SceneUtil::WaitForActiveScene(std::vector<int> sceneIndexes, float timeout) {
    return PromiseUtils::WaitForCondition(
        [sceneIndexes = std::move(sceneIndexes)] {
            const Scene* active = Scenes().ActiveScene();
            return active != nullptr && std::ranges::find(sceneIndexes, active->BuildIndex()) != sceneIndexes.end();
        },
        timeout, true);
}

Routine SceneUtil::UnloadAllScenes(std::vector<int> scenesToKeep) {
    // Indexes are collected before the first unload, because unloading changes the set being
    // walked. An empty keep list selects every loaded scene.
    std::vector<int> toUnload;
    for (const Scene* scene : Scenes().LoadedScenes()) {
        if (std::ranges::find(scenesToKeep, scene->BuildIndex()) == scenesToKeep.end()) {
            toUnload.push_back(scene->BuildIndex());
        }
    }
    co_yield UnloadOneByOne(std::move(toUnload));
}

Routine SceneUtil::UnloadScenes(std::vector<int> scenesToUnload) {
    return UnloadOneByOne(std::move(scenesToUnload));
}

bool SceneUtil::LoadAllAdditive(const std::vector<int>& sceneIndexes) {
    bool anyLoading = false;
    for (const int sceneIndex : sceneIndexes) {
        // The call stands left of the || so that it runs for every index; the other way round, the
        // first true would skip the remaining scenes.
        anyLoading = TryLoadSceneAdditive(sceneIndex) || anyLoading;
    }
    return anyLoading;
}

Promise<> SceneUtil::EnsureScenesLoadAdditive(const std::vector<int>& sceneIndexesToEnsureLoaded) {
    if (!LoadAllAdditive(sceneIndexesToEnsureLoaded)) {
        return Promise<>::Resolved();
    }
    return PromiseUtils::WaitForEndOfFrame(1);
}

void SceneUtil::EnsureScenesLoadAdditiveBeforeAction(std::function<void()> action,
                                                     const std::vector<int>& sceneIndexesToEnsureLoaded) {
    // With nothing to load the action runs inside this call; otherwise it runs later, so whatever
    // it captures must live until the end of the frame.
    if (!LoadAllAdditive(sceneIndexesToEnsureLoaded)) {
        SafeInvoke(action);
        return;
    }
    PromiseUtils::WaitForEndOfFrame(1).Then([action = std::move(action)] { SafeInvoke(action); });
}

std::vector<Scene*> SceneUtil::GetActiveScenesInHierarchy() {
    return Scenes().LoadedScenes();
}

bool SceneUtil::IsPlaying() {
    return Loading().isPlaying;
}

void SceneUtil::SetIsPlaying(bool playing) {
    Loading().isPlaying = playing;
}

void LoadSceneAdditiveIfNotLoaded::Describe(Fields<LoadSceneAdditiveIfNotLoaded>& fields) {
    fields.Add("sceneToLoad", &LoadSceneAdditiveIfNotLoaded::_sceneToLoad);
}

void LoadSceneAdditiveIfNotLoaded::Awake() {
    if (_sceneToLoad == -1) {
        Log::Error("No scene selected");
        return;
    }
    if (Scenes().IsLoaded(_sceneToLoad)) {
        return;
    }
    // An additive load leaves the active scene as it is.
    Scenes().LoadScene(_sceneToLoad, LoadSceneMode::Additive);
}

}  // namespace rotfang
