#pragma once

#include "engine/content/fields.hpp"
#include "engine/core/log.hpp"
#include "engine/core/run_long.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/lifecycle.hpp"
#include "engine/scene/scene_object.hpp"
#include "toolkit/core/quill_behaviour.hpp"
#include "toolkit/promises/promise_utils.hpp"

#include <algorithm>

namespace rotfang {

/// The base of a scene's managers: each concrete type T has at most one live instance, found through
/// `Instance()`, initialised once, and forgotten when it is destroyed, when the application quits, or when
/// its scene stops being part of the game after the active scene changes. Subclasses implement
/// `InternalInit` and `InternalOnDestroy`.
template <typename T>
// NOLINTNEXTLINE(bugprone-crtp-constructor-accessibility): made through the classes between it and T
class MonoSingleton : public QuillBehaviour {
public:
    static void Describe(Fields<MonoSingleton>& fields) {
        fields.Add("deactivateOnLoad", &MonoSingleton::_deactivateOnLoad);
        fields.Add("dontDestroyOnLoad", &MonoSingleton::_dontDestroyOnLoad);
    }

    /// The singleton, searched for in the loaded scenes (active or not) when none is stored, and then
    /// initialised; null when there is none.
    static T* Instance() {
        Slot& slot = Stored();
        if (T* live = slot.instance.Get()) {
            return live;
        }
        T* found = Search();
        if (found == nullptr) {
            return nullptr;
        }
        slot.instance = *found;
        found->Init();
        return found;
    }

    /// The stored singleton, without searching or initialising.
    static T* UnsafeInstance() { return Stored().instance.Get(); }

    /// The creation handler: the first instance keeps the role, a later one removes its own component.
    void Awake() final {
        Application::Current().ApplicationQuitting.Add(this, [] { Stored().instance.Reset(); });

        Slot& slot = Stored();
        T* stored = slot.instance.Get();
        if (stored == nullptr || !IsAlive(&stored->GetSceneObject())) {
            slot.instance = *Self();
        } else if (stored != Self()) {
            Log::Error("Another instance of {} already exist! Destroying self...", TypeName());
            Destroy(*this);
            return;
        }
        slot.instance->Init();
    }

    /// Runs once for this object: applies its flags, calls `InternalInit`, and from the end of the frame
    /// on follows changes of the active scene.
    void Init() {
        if (_isInitialized) {
            return;
        }
        if (_dontDestroyOnLoad) {
            Scenes().DontDestroyOnLoad(GetSceneObject());
        }
        if (_deactivateOnLoad) {
            GetSceneObject().SetActive(false);
        }
        PromiseUtils::WaitForEndOfFrame(1).Then(this, [this] {
            if (_sceneListener == 0) {
                _sceneListener =
                    Scenes().ActiveSceneChanged.Add(this, [this](Scene&, Scene&) { OnActiveSceneChanged(); });
            }
        });
        InternalInit();
        _isInitialized = true;
    }

    void OnDestroyed() override {
        StopListeningToScenes();
        StopAllRoutines();
        InternalOnDestroy();
        Slot& slot = Stored();
        if (slot.instance.Get() == Self()) {
            slot.instance.Reset();
            _isInitialized = false;
        }
    }

    bool IsInitialized() const { return _isInitialized; }

protected:
    virtual void InternalInit() = 0;
    virtual void InternalOnDestroy() = 0;

private:
    struct Slot {
        Ref<T> instance;
    };

    static Slot& Stored() { return RunLong<Slot>(); }

    T* Self() { return static_cast<T*>(this); }

    /// The first T in a loaded scene with a build index: the scene of objects kept across loads has none.
    static T* Search() {
        for (Scene* scene : Scenes().LoadedScenes()) {
            if (scene->BuildIndex() == -1) {
                continue;
            }
            for (T* candidate : scene->FindAll<T>()) {
                if (!candidate->IsDestroyed()) {
                    return candidate;
                }
            }
        }
        return nullptr;
    }

    void OnActiveSceneChanged() {
        if (Instance() != nullptr && IsAlive(&GetSceneObject())) {
            if (_dontDestroyOnLoad) {
                return;
            }
            const std::vector<Scene*> loaded = Scenes().LoadedScenes();
            if (std::ranges::find(loaded, GetSceneObject().GetScene()) != loaded.end()) {
                return;
            }
        }
        // Forgotten, but still initialised: found again, it neither initialises nor listens a second time.
        StopListeningToScenes();
        Stored().instance.Reset();
    }

    void StopListeningToScenes() {
        if (_sceneListener != 0 && Application::Exists()) {
            Scenes().ActiveSceneChanged.Remove(_sceneListener);
        }
        _sceneListener = 0;
    }

    bool _deactivateOnLoad = false;
    bool _dontDestroyOnLoad = false;
    bool _isInitialized = false;
    ListenerId _sceneListener = 0;
};

}  // namespace rotfang
