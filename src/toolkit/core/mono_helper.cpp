/*
 * Keeps one hidden host component reachable from static code and turns engine notices and frame
 * updates into events. The host's references sit in one run-long record: HelperObject fills it on
 * demand through SetupMonoHelper, while Setup and SetHelperObject replace what it holds. The two
 * managers at the end raise their own frame events and drop the listeners when destroyed.
 */
#include "toolkit/core/mono_helper.hpp"

#include "engine/core/run_long.hpp"
#include "engine/platform/input.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/lifecycle.hpp"
#include "engine/scene/scene_object.hpp"

namespace rotfang {

namespace {

struct HostState {
    Ref<SceneObject> object;
    Ref<QvMonoHelperConcrete> component;
};

HostState& Host() {
    return RunLong<HostState>();
}

}  // namespace

void QvMonoHelperConcrete::Awake() {
    Application& application = Application::Current();
    application.Scenes().ActiveSceneChanged.Add(this, [this](Scene&, Scene&) { LevelWasLoaded.Raise(); });
    application.ApplicationPaused.Add(this, [this](bool paused) { ApplicationPause.Raise(paused); });
    application.ApplicationQuitting.Add(this, [this] { ApplicationQuit.Raise(); });
}

void QvMonoHelperConcrete::Update() {
    OnUpdateFrame.Raise();
    const Input* input = Application::Current().FindSystem<Input>();
    // Without an Input system the frame event is still raised and only the back key goes
    // unreported.
    if (input != nullptr && input->BackPressed()) {
        AndroidBackButtonClicked.Raise();
    }
}

void QvMonoHelperConcrete::OnDestroyed() {
    LevelWasLoaded.Clear();
    ApplicationPause.Clear();
    ApplicationQuit.Clear();
    OnUpdateFrame.Clear();
    StopAllRoutines();
}

QvMonoHelperConcrete& QvMonoHelper::HelperObject() {
    HostState& host = Host();
    if (!host.object) {
        SetupMonoHelper();
    }
    // As long as the object lives its component is the host, even if it was taken off.
    return *host.component;
}

void QvMonoHelper::SetupMonoHelper() {
    SceneManager& scenes = Application::Current().Scenes();
    SceneObject& object = scenes.KeptScene().CreateObject(std::string(HelperObjectName));
    HostState& host = Host();
    host.object = object;
    host.component = object.AddComponent<QvMonoHelperConcrete>();
}

void QvMonoHelper::Setup(SceneObject* object) {
    if (object == nullptr) {
        SetupMonoHelper();
        return;
    }
    HostState& host = Host();
    host.object = *object;
    // An object that already carries the component keeps it, so adopting the same object twice
    // does not add a second host.
    QvMonoHelperConcrete* component = object->GetComponent<QvMonoHelperConcrete>();
    host.component = component != nullptr ? *component : object->AddComponent<QvMonoHelperConcrete>();
}

// Swaps only the component. HelperObject still judges by the stored object, so when that is
// missing or destroyed it makes a new host, which replaces this component too.
void QvMonoHelper::SetHelperObject(QvMonoHelperConcrete& component) {
    Host().component = component;
}

void PreUpdateManager::Update() {
    OnPreUpdate.RaiseUnguarded();
}

void PreUpdateManager::OnDestroy() {
    OnPreUpdate.Clear();
}

void PostUpdateManager::LateUpdate() {
    OnPostUpdate.RaiseUnguarded();
}

void PostUpdateManager::OnDestroy() {
    OnPostUpdate.Clear();
}

}  // namespace rotfang
