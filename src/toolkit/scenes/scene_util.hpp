#pragma once

#include "engine/content/fields.hpp"
#include "engine/core/promise.hpp"
#include "engine/core/routine.hpp"
#include "engine/scene/component.hpp"
#include "toolkit/promises/promise_utils.hpp"

#include <functional>
#include <vector>

namespace rotfang {

class Scene;

/// Loads and unloads scenes by build index, with one loading flag per scene so that a scene is never
/// asked to load twice while its load is under way, and promises for when a scene is loaded or active.
class SceneUtil {
public:
    static bool IsSceneLoaded(int sceneIndex);
    /// Whether a load of that scene was started and has not been seen to finish or time out.
    static bool IsSceneLoading(int sceneIndex);

    /// False, starting nothing, when the scene is loaded; true when a load is started or under way.
    static bool TryLoadSceneSingle(int sceneIndex, bool loadAsync = false);
    static bool TryLoadSceneAdditive(int sceneIndex, bool loadAsync = false);

    static Promise<> WaitForScene(int sceneIndex, float timeout = PromiseUtils::DefaultTimeout);
    static Promise<> WaitForActiveScene(int sceneIndex, float timeout = PromiseUtils::DefaultTimeout);
    static Promise<> WaitForActiveScene(std::vector<int> sceneIndexes, float timeout = PromiseUtils::DefaultTimeout);

    /// Unloads every loaded scene not in the list, one after the other.
    static Routine UnloadAllScenes(std::vector<int> scenesToKeep);
    /// Unloads the listed scenes that are loaded, one after the other, in list order.
    static Routine UnloadScenes(std::vector<int> scenesToUnload);

    /// Loads the missing ones on top; resolves at once when none was missing, else at the end of the frame.
    static Promise<> EnsureScenesLoadAdditive(const std::vector<int>& sceneIndexesToEnsureLoaded);
    static void EnsureScenesLoadAdditiveBeforeAction(std::function<void()> action,
                                                     const std::vector<int>& sceneIndexesToEnsureLoaded);

    /// Every loaded scene, in the engine's order.
    static std::vector<Scene*> GetActiveScenesInHierarchy();

    static bool IsPlaying();
    static void SetIsPlaying(bool playing);

private:
    static bool TryLoadScene(int sceneIndex, bool loadAsync, bool single);
    /// Whether any load was started or is under way.
    static bool LoadAllAdditive(const std::vector<int>& sceneIndexes);
};

/// Placed in a scene, pulls in one more scene on top when it is not loaded.
class LoadSceneAdditiveIfNotLoaded final : public Component {
public:
    static void Describe(Fields<LoadSceneAdditiveIfNotLoaded>& fields);

    void Awake() override;

private:
    int _sceneToLoad = -1;
};

}  // namespace rotfang
