/*
 * Hands the view from the player's camera to a camera brain and back, around a card that holds
 * time. SurvivorFound lines the regular camera up with the present view and starts ShowRoutine,
 * which brings in the survivor camera and fills the card; Close starts SwitchBackRoutine, which
 * returns the view once the blend is over. The two routines share `_routine`, so starting one
 * stops the other. `_shown` and then `_closing` cover the whole span from the find to the camera's
 * return.
 */
#include "mission_ui/cutscenes/found_survivor_cutscene_controller.hpp"

#include "combat/units/player.hpp"
#include "combat/units/player_camera_controller.hpp"
#include "combat/units/survivor.hpp"
#include "data/catalogues/progression_item_metadata.hpp"
#include "engine/animation/virtual_camera.hpp"
#include "engine/content/value_kind_ref.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"
#include "mission_ui/hit_stop/modal_time.hpp"
#include "missions/rooms/camera_controller.hpp"

#include <fmt/format.h>

namespace rotfang {

void FoundSurvivorCutsceneController::Describe(Fields<FoundSurvivorCutsceneController>& fields) {
    fields.Inherit<MonoSingleton<FoundSurvivorCutsceneController>>();
    fields.Required("brain", &FoundSurvivorCutsceneController::_brain);
    fields.Required("regularCamera", &FoundSurvivorCutsceneController::_regularCamera);
    fields.Required("survivorCamera", &FoundSurvivorCutsceneController::_survivorCamera);
    fields.Add("uiElements", &FoundSurvivorCutsceneController::_uiElements);
    fields.Required("survivorFoundUi", &FoundSurvivorCutsceneController::_survivorFoundUi);
    fields.Required("survivorNameText", &FoundSurvivorCutsceneController::_survivorNameText);
    fields.Add("specialAbilityImage", &FoundSurvivorCutsceneController::_specialAbilityImage);
    fields.Required("specialAbilityText", &FoundSurvivorCutsceneController::_specialAbilityText);
    fields.Add("abilityTextFormat", &FoundSurvivorCutsceneController::_abilityTextFormat);
    fields.Required("closeButton", &FoundSurvivorCutsceneController::_closeButton);
    fields.Add("maleFxPack", &FoundSurvivorCutsceneController::_maleFxPack);
    fields.Add("femaleFxPack", &FoundSurvivorCutsceneController::_femaleFxPack);
    fields.Method("Close", &FoundSurvivorCutsceneController::Close);
}

void FoundSurvivorCutsceneController::InternalInit() {
    _closeButton->Clicked.Add(this, [this] { Close(); });
    // The brain stays off outside the cutscene, so that it doesn't drive the view against the
    // player's own camera.
    _brain->SetEnabled(false);
    _survivorCamera->SetPriority(0);
    _survivorCamera->GetSceneObject().SetActive(false);
    _survivorFoundUi->SetActive(false);
}

void FoundSurvivorCutsceneController::InternalOnDestroy() {
    // Time held by a card that never closed would keep the game stopped.
    ModalTime::Release(*this);
}

void FoundSurvivorCutsceneController::SurvivorFound(Survivor& survivor) {
    // A survivor found while a card is up or the camera is gliding back is dropped, not queued.
    if (_shown || _closing) {
        return;
    }
    _shown = true;
    _survivor = survivor;
    SceneObject* view = nullptr;
    if (PlayerCameraController* camera = PlayerCameraController::UnsafeInstance()) {
        // Switched off before the brain takes the same object as its target, or both would move
        // it.
        camera->SetEnabled(false);
        view = &camera->GetSceneObject();
    }
    if (CameraController* room = CameraController::UnsafeInstance()) {
        room->GetSceneObject().SetActive(true);
    }
    // The regular camera takes over the view as it is, so that the swing starts from where the player was.
    if (view != nullptr) {
        Transform& regular = _regularCamera->GetTransform();
        const Player* player = Player::Instance();
        const Vec3 anchor = player != nullptr ? player->GetTransform().Position() : Vec3{0};
        _regularCamera->SetFollow(player != nullptr ? &player->GetSceneObject() : nullptr);
        // The offset keeps the view in place once the camera follows the player: a view at (0, 10,
        // -8) and a player at (2, 0, 1) give (-2, 10, -9). With no player, the anchor is the
        // origin and nothing is followed.
        _regularCamera->SetFollowOffset(view->GetTransform().Position() - anchor);
        regular.SetPositionAndRotation(view->GetTransform().Position(), view->GetTransform().Rotation());
        _brain->SetTarget(view);
    }
    // The camera has just been placed by hand, so the state it kept from before no longer applies.
    _regularCamera->InvalidatePreviousState();
    _brain->SetEnabled(true);
    // A step of no time lets the brain take up the regular camera before ShowRoutine brings in the
    // other a frame later.
    _brain->Step(0);
    StopRoutine(_routine);
    _routine = StartRoutine(ShowRoutine(*this));
}

Routine FoundSurvivorCutsceneController::ShowRoutine(Ref<FoundSurvivorCutsceneController> self) {
    ModalTime::Hold(*self);
    co_yield NextFrame{};
    // Time is held by now, so the brain has to ignore the time scale for the swing to move at all.
    // SwitchBackRoutine undoes both settings.
    self->_brain->SetUpdateMode(CameraBrainUpdate::LateUpdate);
    self->_brain->SetIgnoreTimeScale(true);
    self->SetInterfaceEnabled(false);
    self->SetRoomConfinerEnabled(false);
    Survivor* survivor = self->_survivor.Get();
    SceneObject* target = survivor != nullptr ? &survivor->GetSceneObject() : nullptr;
    self->_survivorCamera->SetFollow(target);
    self->_survivorCamera->SetLookAt(target);
    self->_survivorCamera->SetPriority(SurvivorCameraPriority);
    self->_survivorCamera->GetSceneObject().SetActive(true);
    self->_survivorFoundUi->SetActive(true);

    const SurvivorMetadata* metadata = survivor != nullptr ? survivor->Metadata() : nullptr;
    // The name falls back from the metadata to the object's own name, then to an empty one if the
    // survivor is gone after the frame's wait.
    const std::string name = metadata != nullptr ? metadata->DisplayName()
                             : target != nullptr ? target->Name()
                                                 : std::string();
    self->_survivorNameText->SetText(name);
    if (Image* image = self->_specialAbilityImage.Get(); image != nullptr && metadata != nullptr) {
        image->SetSprite(metadata->AbilityIcon());
    }
    const std::string ability = metadata != nullptr ? metadata->AbilityName() : std::string();
    const std::string description = metadata != nullptr ? metadata->Description() : std::string();
    // The format comes from a field, so fmt can check it only at run time. {0} takes the ability's
    // name and {1} the description; both are empty without metadata.
    self->_specialAbilityText->SetText(fmt::format(fmt::runtime(self->_abilityTextFormat), ability, description));
    co_yield NextFrame{};
    if (survivor == nullptr || survivor->IsMale()) {
        self->_maleFxPack.Play2D();
    } else {
        self->_femaleFxPack.Play2D();
    }
}

// Time and the interface return at once; only the camera takes longer. A close before
// ShowRoutine's first wait is over stops it before the card appears, and the switch back still
// runs in full.
void FoundSurvivorCutsceneController::Close() {
    if (!_shown) {
        return;
    }
    _shown = false;
    _closing = true;
    SetInterfaceEnabled(true);
    ModalTime::Release(*this);
    StopRoutine(_routine);
    _routine = StartRoutine(SwitchBackRoutine(*this));
}

Routine FoundSurvivorCutsceneController::SwitchBackRoutine(Ref<FoundSurvivorCutsceneController> self) {
    self->_brain->SetUpdateMode(CameraBrainUpdate::FixedUpdate);
    self->_brain->SetIgnoreTimeScale(false);
    self->SetRoomConfinerEnabled(true);
    self->_survivorCamera->GetSceneObject().SetActive(false);
    self->_survivorCamera->SetPriority(0);
    self->_survivorFoundUi->SetActive(false);
    if (const Player* player = Player::Instance()) {
        // The offset set in SurvivorFound still holds, so the regular camera heads for where the
        // player stands now.
        self->_regularCamera->SetFollow(&player->GetSceneObject());
    }
    // The brain must stay enabled through this wait, or the glide back would be cut short.
    co_yield Seconds{BlendBackTime};
    if (CameraController* room = CameraController::UnsafeInstance()) {
        room->GetSceneObject().SetActive(false);
    }
    // The reverse of SurvivorFound: the brain lets go of the view before the player's camera takes
    // it again.
    self->_brain->SetEnabled(false);
    if (PlayerCameraController* camera = PlayerCameraController::UnsafeInstance()) {
        camera->SetEnabled(true);
    }
    self->_survivor.Reset();
    // Cleared last, so no new survivor can start while the view is still being handed back.
    self->_closing = false;
}

void FoundSurvivorCutsceneController::SetInterfaceEnabled(bool enabled) {
    for (const Ref<Canvas>& canvas : _uiElements) {
        if (Canvas* element = canvas.Get()) {
            element->SetEnabled(enabled);
        }
    }
}

// Does nothing when there is no room camera or it has no confiner.
void FoundSurvivorCutsceneController::SetRoomConfinerEnabled(bool enabled) {
    const CameraController* room = CameraController::UnsafeInstance();
    if (CameraConfiner* confiner = room != nullptr ? room->Confiner() : nullptr) {
        confiner->SetEnabled(enabled);
    }
}

}  // namespace rotfang
