/*
 * Swaps camera culling masks and a warm-up object around two frame waits, so that the scene's
 * first draw happens under the loading screen. Start saves and zeroes the masks, the first wait
 * ends in Uncover, which restores them, and a second wait of `_coveredFrames` leads to the fade.
 * Without a loading screen Start goes straight to Uncover and changes no mask.
 */
#include "base_building/interface/base_loader.hpp"

#include "engine/render/camera.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "menus/loading_screen.hpp"
#include "toolkit/promises/promise_utils.hpp"

namespace rotfang {

void BaseLoader::Describe(Fields<BaseLoader>& fields) {
    fields.Add("warmUp", &BaseLoader::_warmUp);
    fields.Add("coveredFrames", &BaseLoader::_coveredFrames);
}

void BaseLoader::Start() {
    LoadingScreen* cover = LoadingScreen::UnsafeInstance();
    if (cover == nullptr) {
        Uncover();
        return;
    }
    cover->Fade(true, false, true);
    if (Scene* scene = GetSceneObject().GetScene()) {
        for (Camera* camera : scene->FindAll<Camera>()) {
            // The mask has to be saved before it is zeroed: Uncover has no other record of it.
            _cameras.emplace_back(Ref<Camera>(camera), camera->CullingMask());
            camera->SetCullingMask(0);
        }
    }
    PromiseUtils::WaitForEndOfFrame(1).Then(this, [this] {
        Uncover();
        PromiseUtils::WaitForEndOfFrame(_coveredFrames).Then(this, [] {
            if (LoadingScreen* shown = LoadingScreen::UnsafeInstance()) {
                shown->Fade(false, true, true);
            }
        });
    });
}

void BaseLoader::Uncover() {
    for (const auto& [camera, mask] : _cameras) {
        if (Camera* seeing = camera.Get()) {
            seeing->SetCullingMask(mask);
        }
    }
    _cameras.clear();
    if (SceneObject* warmUp = _warmUp.Get()) {
        warmUp->SetActive(true);
    }
}

}  // namespace rotfang
