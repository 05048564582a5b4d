/*
 * Holds scenes as lists of root objects and moves the program between them. Load and unload
 * requests queue up until ProcessChanges runs those that are due through DoLoad or DoUnload and
 * settles their promises; LoadSceneNow skips the queue. DoLoad fills a scene inside a scheduler
 * build, so its objects awaken together, and then announces it. DoUnload destroys the objects
 * through the scheduler before the scene itself goes. The _kept scene stands outside _scenes, so
 * its objects outlast loads until UnloadAll.
 */
#include "engine/scene/scene.hpp"

#include "engine/scene/application.hpp"
#include "engine/scene/load_hooks.hpp"

namespace rotfang {

Scene::Scene(std::string name, int buildIndex) : _buildIndex(buildIndex) {
    SetName(std::move(name));
}

Scene::~Scene() {
    // Frees whatever roots are left without going through the scheduler; DestroyAll is the path
    // that does.
    _roots.clear();
}

SceneObject& Scene::CreateObject(std::string name) {
    return Adopt(std::make_unique<SceneObject>(std::move(name)));
}

SceneObject& Scene::Adopt(std::unique_ptr<SceneObject> object) {
    SceneObject& adopted = *object;
    adopted._parent = nullptr;
    adopted.SetSceneRecursive(this);
    _roots.push_back(std::move(object));
    // Comes last because a refresh may call hooks, which then find the object already in its scene
    // and among the roots.
    if (Application::Exists()) {
        Scheduler().Refresh(adopted);
    }
    return adopted;
}

SceneObject* Scene::Find(std::string_view path) const {
    // 'Canvas/Panel' gives 'Canvas', 6 characters, so the rest from position 7, 'Panel', is looked
    // up below that root. Only the first root of a name is searched; a second 'Canvas' is not
    // tried.
    const std::string_view first = path.substr(0, path.find('/'));
    for (const auto& root : _roots) {
        if (root->Name() == first) {
            return first.size() == path.size() ? root.get() : root->Find(path.substr(first.size() + 1));
        }
    }
    return nullptr;
}

// Gives null if the object is no root of this scene. The released object still points here, so the
// new owner must set its scene, as DontDestroyOnLoad does.
std::unique_ptr<SceneObject> Scene::Release(SceneObject& root) {
    const auto found = std::ranges::find_if(_roots, [&](const auto& r) { return r.get() == &root; });
    if (found == _roots.end()) {
        return nullptr;
    }
    std::unique_ptr<SceneObject> released = std::move(*found);
    _roots.erase(found);
    return released;
}

void Scene::DestroyAll() {
    // Index loop: an OnDestroy may destroy or create further objects.
    ComponentScheduler& scheduler = Scheduler();
    while (!_roots.empty()) {
        // The loop can end only because DestroyNow takes the object out of _roots.
        scheduler.DestroyNow(*_roots.back());
    }
}

SceneManager::SceneManager() : _kept(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {}

SceneManager::~SceneManager() = default;

void SceneManager::SetBuildList(std::vector<std::string> names, SceneSource source) {
    _buildNames = std::move(names);
    _source = std::move(source);
}

int SceneManager::BuildIndexOf(std::string_view name) const {
    const auto found = std::ranges::find(_buildNames, name);
    return found == _buildNames.end() ? -1 : static_cast<int>(found - _buildNames.begin());
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    _requests.push_back({Request::Kind::Load, buildIndex, mode, 0, Promise<>()});
}

Promise<> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    Promise<> done;
    done.Named(fmt::format("the load of scene {}", buildIndex));
    _requests.push_back({Request::Kind::Load, buildIndex, mode, 1, done});
    return done;
}

Promise<> SceneManager::UnloadSceneAsync(int buildIndex) {
    Promise<> done;
    done.Named(fmt::format("the unload of scene {}", buildIndex));
    _requests.push_back({Request::Kind::Unload, buildIndex, LoadSceneMode::Additive, 1, done});
    return done;
}

Scene& SceneManager::LoadSceneNow(int buildIndex, LoadSceneMode mode) {
    return DoLoad(buildIndex, mode);
}

Scene& SceneManager::CreateScene(std::string name) {
    _scenes.push_back(std::make_unique<Scene>(std::move(name), -1));
    Scene& scene = *_scenes.back();
    if (!_active) {
        ChangeActive(&scene);
    }
    return scene;
}

bool SceneManager::SetActiveScene(Scene& scene) {
    if (!scene.IsLoaded() || &scene == _kept.get()) {
        return false;
    }
    ChangeActive(&scene);
    return true;
}

void SceneManager::ChangeActive(Scene* scene) {
    Scene* previous = _active.Get();
    if (previous == scene) {
        return;
    }
    _active = Ref<Scene>(scene);
    if (scene != nullptr) {
        // With no previous scene, the new one is passed as both arguments. Setting null raises
        // nothing.
        ActiveSceneChanged.Raise(previous != nullptr ? *previous : *scene, *scene);
    }
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> scenes;
    for (const auto& scene : _scenes) {
        if (scene->IsLoaded()) {
            scenes.push_back(scene.get());
        }
    }
    return scenes;
}

Scene* SceneManager::SceneByBuildIndex(int buildIndex) const {
    for (const auto& scene : _scenes) {
        // Scenes made by CreateScene carry -1, so a negative index must not match one of them.
        if (scene->IsLoaded() && scene->BuildIndex() == buildIndex && buildIndex >= 0) {
            return scene.get();
        }
    }
    return nullptr;
}

void SceneManager::DontDestroyOnLoad(SceneObject& object) {
    if (object.Parent() != nullptr) {
        Log::Warning("Only a root object can be kept across loads; {} is moved to the root", object.ToString());
        object.SetParent(nullptr);
    }
    if (object.GetScene() == _kept.get()) {
        return;
    }
    std::unique_ptr<SceneObject> owned;
    if (Scene* scene = object.GetScene()) {
        owned = scene->Release(object);
    }
    if (!owned) {
        Log::Error("{} is in no scene and cannot be kept across loads", object.ToString());
        return;
    }
    owned->SetSceneRecursive(_kept.get());
    _kept->_roots.push_back(std::move(owned));
}

Scene& SceneManager::DoLoad(int buildIndex, LoadSceneMode mode) {
    // Checked before anything is unloaded, so a bad index leaves the current scenes standing.
    if (buildIndex < 0 || buildIndex >= BuildCount()) {
        throw std::out_of_range(
            fmt::format("No scene with build index {} (the build has {})", buildIndex, BuildCount()));
    }
    if (mode == LoadSceneMode::Single) {
        while (!_scenes.empty()) {
            DoUnload(*_scenes.back());
        }
    }

    _scenes.push_back(std::make_unique<Scene>(_buildNames[static_cast<size_t>(buildIndex)], buildIndex));
    Scene& scene = *_scenes.back();
    // With no other scene active, the new one is active before its objects awaken, so that what they
    // make as they awaken (pools, starting weapons) lands in it.
    if (!_active) {
        ChangeActive(&scene);
    }
    ComponentScheduler& scheduler = Scheduler();
    scheduler.BeginBuild();
    try {
        if (_source) {
            _source(buildIndex, scene);
        }
    } catch (...) {
        // The build must close on failure too; left open, its depth would stay above zero and
        // later objects would go on waiting to awaken.
        scheduler.EndBuild();
        throw;
    }
    scheduler.EndBuild();

    if (mode == LoadSceneMode::Single || !_active) {
        ChangeActive(&scene);
    }
    SceneLoaded.Raise(scene, mode);
    LoadHooks::RunPending();
    return scene;
}

void SceneManager::DoUnload(Scene& scene) {
    const bool wasActive = _active.Get() == &scene;
    scene.DestroyAll();
    // Cleared after the destroy hooks have run, so they still see the scene as loaded, while
    // handlers of SceneUnloaded no longer get it from LoadedScenes.
    scene._loaded = false;
    SceneUnloaded.Raise(scene);

    const auto found = std::ranges::find_if(_scenes, [&](const auto& s) { return s.get() == &scene; });
    // Held until the function returns, so the scene outlives the FreeDestroyed call below.
    std::unique_ptr<Scene> owned = std::move(*found);
    _scenes.erase(found);
    owned->MarkDestroyed();

    if (wasActive) {
        // Reset first, so ChangeActive finds no previous scene and doesn't pass the unloaded one
        // to its handlers.
        _active.Reset();
        if (!_scenes.empty()) {
            ChangeActive(_scenes.front().get());
        }
    }
    // The scene's memory goes with its objects', once nothing runs inside them.
    Application::Current().Components().FreeDestroyed();
}

void SceneManager::ProcessChanges() {
    std::vector<Request> due;
    std::vector<Request> later;
    for (Request& request : _requests) {
        // The count is tested before it is lowered. LoadScene queues 0 and runs at the first call;
        // the async requests queue 1, are kept once with 0 left, and run at the second.
        if (request.framesLeft-- <= 0) {
            due.push_back(std::move(request));
        } else {
            later.push_back(std::move(request));
        }
    }
    // Replaced before any request runs, so loads that hooks ask for meanwhile join the queue for a
    // later call.
    _requests = std::move(later);

    for (Request& request : due) {
        try {
            if (request.kind == Request::Kind::Load) {
                DoLoad(request.buildIndex, request.mode);
            } else if (Scene* scene = SceneByBuildIndex(request.buildIndex)) {
                DoUnload(*scene);
            }
            // Also reached when the scene to unload isn't loaded: nothing happens and the promise
            // resolves.
            request.done.Resolve();
        } catch (...) {
            Log::Error("Scene change failed: {}", detail::ExceptionText(std::current_exception()));
            request.done.Reject(std::current_exception());
        }
    }
}

void SceneManager::UnloadAll() {
    _requests.clear();
    while (!_scenes.empty()) {
        DoUnload(*_scenes.back());
    }
    // Kept objects go last, so they still exist while the objects of ordinary scenes are being
    // destroyed.
    _kept->DestroyAll();
    Application::Current().Components().FreeDestroyed();
}

}  // namespace rotfang
