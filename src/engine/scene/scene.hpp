#pragma once

#include "engine/core/event.hpp"
#include "engine/core/promise.hpp"
#include "engine/core/ref.hpp"
#include "engine/scene/scene_object.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rotfang {

/// A loaded scene: a tree of objects with a name and the build index it was loaded from (-1 for scenes
/// made at run time, such as the one that holds objects kept across loads).
class Scene : public Object {
public:
    Scene(std::string name, int buildIndex);
    ~Scene() override;

    int BuildIndex() const { return _buildIndex; }
    bool IsLoaded() const { return _loaded; }

    /// A new active root object; its components awaken as they are added.
    SceneObject& CreateObject(std::string name);
    /// Takes in a root object built elsewhere (a copy of a template, say).
    SceneObject& Adopt(std::unique_ptr<SceneObject> object);
    std::span<const std::unique_ptr<SceneObject>> Roots() const { return _roots; }
    /// A root object by name, or a path from one ("Canvas/Panel").
    SceneObject* Find(std::string_view path) const;

    /// Every component that is a T in the scene, active or not.
    template <typename T>
    std::vector<T*> FindAll() const {
        std::vector<T*> found;
        for (const auto& root : _roots) {
            root->CollectInChildren(found, true);
        }
        return found;
    }

private:
    friend class SceneObject;
    friend class SceneManager;

    std::unique_ptr<SceneObject> Release(SceneObject& root);
    void DestroyAll();

    int _buildIndex;
    bool _loaded = true;
    std::vector<std::unique_ptr<SceneObject>> _roots;
};

enum class LoadSceneMode { Single, Additive };

/// Loads and unloads scenes by build index. An ordinary load takes effect at the end of the frame; an
/// asynchronous one a frame later. A single-mode load replaces every scene but the one of objects kept
/// across loads.
class SceneManager {
public:
    /// Fills a new scene with the objects of the authored scene at that build index.
    using SceneSource = std::function<void(int buildIndex, Scene& scene)>;

    SceneManager();
    ~SceneManager();

    /// The authored scenes, in build order, by name.
    void SetBuildList(std::vector<std::string> names, SceneSource source);
    int BuildCount() const { return static_cast<int>(_buildNames.size()); }
    const std::string& BuildName(int buildIndex) const { return _buildNames.at(static_cast<size_t>(buildIndex)); }
    int BuildIndexOf(std::string_view name) const;

    /// Starts an ordinary load; it takes effect at the end of the frame.
    void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    /// Starts a load that takes effect at the end of the next frame; the promise resolves then.
    Promise<> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Additive);
    /// Unloads at the end of the next frame; the promise resolves then.
    Promise<> UnloadSceneAsync(int buildIndex);
    /// Loads a scene at once, for tests and start-up.
    Scene& LoadSceneNow(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    /// Makes an empty scene at run time and loads it on top.
    Scene& CreateScene(std::string name);

    Scene* ActiveScene() const { return _active.Get(); }
    bool SetActiveScene(Scene& scene);
    /// Loaded scenes in load order, not counting the scene of objects kept across loads.
    std::vector<Scene*> LoadedScenes() const;
    Scene* SceneByBuildIndex(int buildIndex) const;
    bool IsLoaded(int buildIndex) const { return SceneByBuildIndex(buildIndex) != nullptr; }

    /// Moves a root object into the scene of objects kept across loads.
    void DontDestroyOnLoad(SceneObject& object);
    Scene& KeptScene() { return *_kept; }

    /// Applies the loads and unloads that are due; the frame loop calls it last.
    void ProcessChanges();
    /// Unloads everything, the kept scene last (the application is closing).
    void UnloadAll();

    Event<Scene&, Scene&> ActiveSceneChanged;  ///< (previous, new); previous may be a stale scene.
    Event<Scene&, LoadSceneMode> SceneLoaded;
    Event<Scene&> SceneUnloaded;

private:
    struct Request {
        enum class Kind { Load, Unload } kind = Kind::Load;
        int buildIndex = 0;
        LoadSceneMode mode = LoadSceneMode::Single;
        int framesLeft = 0;
        Promise<> done;
    };

    Scene& DoLoad(int buildIndex, LoadSceneMode mode);
    void DoUnload(Scene& scene);
    void ChangeActive(Scene* scene);

    std::vector<std::string> _buildNames;
    SceneSource _source;
    std::vector<std::unique_ptr<Scene>> _scenes;
    std::unique_ptr<Scene> _kept;
    Ref<Scene> _active;
    std::vector<Request> _requests;
};

}  // namespace rotfang
