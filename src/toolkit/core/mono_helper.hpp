#pragma once

#include "engine/content/fields.hpp"
#include "toolkit/core/quill_behaviour.hpp"

#include <string_view>

namespace rotfang {

/// The component of the hidden host object: it re-raises the engine's application notices as plain
/// events, and long-lived routines of code without a component of its own run on it.
class QvMonoHelperConcrete final : public QuillBehaviour {
public:
    /// The active scene changed.
    Event<> LevelWasLoaded;
    /// True when the application goes to the background, false when it comes back.
    Event<bool> ApplicationPause;
    Event<> ApplicationQuit;
    Event<> OnUpdateFrame;
    /// The back key went down in this frame; raised after `OnUpdateFrame`.
    Event<> AndroidBackButtonClicked;

    void Awake() override;
    void Update() override;
    void OnDestroyed() override;
};

/// The one hidden object, kept across scene loads, that serves every static user: made on first use and
/// kept for the whole run.
class QvMonoHelper {
public:
    static constexpr std::string_view HelperObjectName = "Quill Mono Helper";

    /// The host component; the host is made first when its object is missing or destroyed.
    static QvMonoHelperConcrete& HelperObject();
    static void SetupMonoHelper();
    /// Adopts an existing object as the host (null makes a new one).
    static void Setup(SceneObject* object);
    static void SetHelperObject(QvMonoHelperConcrete& component);
};

/// Raises `OnPreUpdate` every frame, unguarded: a listener that throws stops the ones after it.
class PreUpdateManager final : public Component {
public:
    static void Describe(Fields<PreUpdateManager>&) {}

    Event<> OnPreUpdate;

    void Update() override;
    void OnDestroy() override;
};

/// Raises `OnPostUpdate` late in every frame, unguarded.
class PostUpdateManager final : public Component {
public:
    static void Describe(Fields<PostUpdateManager>&) {}

    Event<> OnPostUpdate;

    void LateUpdate() override;
    void OnDestroy() override;
};

}  // namespace rotfang
