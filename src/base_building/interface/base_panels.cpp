/*
 * Connects the buttons of the base's three panels to events and a promise that the logic states
 * wait on. Panels attach their button listeners once, at initialisation, and are then shown or
 * hidden by activating their object. In the build menu a choice travels from an item's button
 * through the item's Confirmed event to the menu's BuildingSelected, carrying the metadata given
 * to Bind. The confirm panel answers through a promise instead, because each display expects a
 * single yes or no.
 */
#include "base_building/interface/base_panels.hpp"

#include "base_building/buildings/base_building.hpp"
#include "base_building/buildings/base_building_metadata.hpp"
#include "base_building/editing/building_mover.hpp"
#include "engine/content/value_kind_ref.hpp"
#include "engine/render/model_picture.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"

#include <fmt/format.h>

namespace rotfang {

namespace {

/// The turn that shows a building from a front corner.
constexpr float PictureYaw = 35;

}  // namespace

void BaseOverlayUi::Describe(Fields<BaseOverlayUi>& fields) {
    fields.Inherit<MonoSingleton<BaseOverlayUi>>();
    fields.Required("buildButton", &BaseOverlayUi::_buildButton);
}

void BaseOverlayUi::InternalInit() {
    if (Button* button = _buildButton.Get()) {
        button->Clicked.Add(this, [this] { BuildButtonClicked.Raise(); });
    }
}

void BaseOverlayUi::Open() {
    GetSceneObject().SetActive(true);
}

void BaseOverlayUi::Close() {
    GetSceneObject().SetActive(false);
}

void BuildMenuItem::Describe(Fields<BuildMenuItem>& fields) {
    fields.Required("buildButton", &BuildMenuItem::_buildButton);
    fields.Add("titleText", &BuildMenuItem::_titleText);
    fields.Add("picture", &BuildMenuItem::_picture);
}

void BuildMenuItem::Awake() {
    if (Button* button = _buildButton.Get()) {
        // The metadata is read when the click happens, not when the listener is added, so it does
        // not matter that Bind may run after Awake.
        button->Clicked.Add(this, [this] { Confirmed.Raise(_metadata); });
    }
}

void BuildMenuItem::Bind(BaseBuildingMetadata* metadata) {
    _metadata = metadata;
    // Null is stored too, but the title and picture keep what they showed before.
    if (metadata == nullptr) {
        return;
    }
    if (Label* title = _titleText.Get()) {
        title->SetText(metadata->Name());
    }
    Image* picture = _picture.Get();
    Template* buildingTemplate = metadata->BuildingTemplate().Get();
    if (picture == nullptr || buildingTemplate == nullptr) {
        return;
    }
    // The menu is flat interface: the building is shown by a picture drawn from its own model, turned to
    // show a corner as it stands on the ground.
    const std::string name = fmt::format("Buildings/{}", metadata->Name());
    // The same name is used to make the picture and to set the sprite: metadata named "Wall" gives
    // "Buildings/Wall" in both places. Two kinds with equal names would therefore ask for the same
    // picture.
    const SceneObject& model = buildingTemplate->Prototype(ContentSystem::Current().Assets());
    // When no picture can be made, the image keeps the sprite it already had.
    if (ModelPictures::Ensure({.name = name, .yaw = PictureYaw}, model, ContentSystem::Current().Types())) {
        picture->SetSprite(name);
        picture->SetPreserveAspect(true);
    }
}

void BaseBuildMenuUi::Describe(Fields<BaseBuildMenuUi>& fields) {
    fields.Inherit<MonoSingleton<BaseBuildMenuUi>>();
    fields.Required("buildMenuItemTemplate", &BaseBuildMenuUi::_buildMenuItemTemplate);
    fields.Required("container", &BaseBuildMenuUi::_container);
    fields.Required("closeButton", &BaseBuildMenuUi::_closeButton);
}

void BaseBuildMenuUi::InternalInit() {
    if (Button* close = _closeButton.Get()) {
        // The button only announces the wish to close. Hiding the menu is left to whoever listens,
        // here the build menu state as it exits.
        close->Clicked.Add(this, [this] { BuildMenuClosed.Raise(); });
    }
}

void BaseBuildMenuUi::Start() {
    Initialize();
}

// Called by both Start and Open, whichever comes first, so the items exist as soon as Open
// returns. The flag lets only the first call build them; a second pass would list each building
// twice. It is set before the template and container are checked, so a call that finds either
// missing is not repeated.
void BaseBuildMenuUi::Initialize() {
    if (_initialized) {
        return;
    }
    _initialized = true;
    Template* itemTemplate = _buildMenuItemTemplate.Get();
    SceneObject* container = _container.Get();
    if (itemTemplate == nullptr || container == nullptr) {
        return;
    }
    for (BaseBuildingMetadata* metadata : BaseMetadataController::BuildingsMetadata()) {
        SceneObject& copy = itemTemplate->Instantiate(ContentSystem::Current().Assets(), {.parent = container});
        BuildMenuItem* item = copy.GetComponent<BuildMenuItem>();
        // The copies share one template, so if one lacks the component the rest would too, and the
        // loop ends at the first.
        if (item == nullptr) {
            Log::Error("Build menu item template {} carries no BuildMenuItem", _buildMenuItemTemplate.Path());
            return;
        }
        item->Bind(metadata);
        item->Confirmed.Add(this, [this](BaseBuildingMetadata* chosen) { BuildingSelected.Raise(chosen); });
        _items.emplace_back(*item);
    }
}

void BaseBuildMenuUi::Open() {
    GetSceneObject().SetActive(true);
    Initialize();
}

void BaseBuildMenuUi::Close() {
    GetSceneObject().SetActive(false);
}

void PlayerBaseBuildConfirmUi::Describe(Fields<PlayerBaseBuildConfirmUi>& fields) {
    fields.Inherit<MonoSingleton<PlayerBaseBuildConfirmUi>>();
    fields.Required("confirmButton", &PlayerBaseBuildConfirmUi::_confirmButton);
    fields.Required("cancelButton", &PlayerBaseBuildConfirmUi::_cancelButton);
}

void PlayerBaseBuildConfirmUi::InternalInit() {
    if (Button* confirm = _confirmButton.Get()) {
        confirm->Clicked.Add(this, [this] { Confirm(); });
    }
    if (Button* cancel = _cancelButton.Get()) {
        cancel->Clicked.Add(this, [this] { Cancel(); });
    }
    if (BuildingMover* mover = BuildingMover::Instance()) {
        // Confirm follows the latest preview: it can be pressed only while the building may stand
        // where it was last moved.
        mover->BuildPreviewUpdated.Add(this, [this](Vec2i, bool canBuild) {
            if (Button* confirm = _confirmButton.Get()) {
                confirm->SetInteractable(canBuild);
            }
        });
    }
    // Hiding comes last, after the listeners are attached; the panel then stays hidden until
    // Display.
    GetSceneObject().SetActive(false);
}

// A second call before the answer gets the promise already pending, so both callers receive the
// same choice. After an answer the member is empty and a new promise is made.
Promise<bool> PlayerBaseBuildConfirmUi::Display() {
    GetSceneObject().SetActive(true);
    if (!_promise || !_promise->IsPending()) {
        _promise.emplace();
    }
    return *_promise;
}

void PlayerBaseBuildConfirmUi::Choose(bool choice) {
    // The promise is taken out and the panel hidden before resolving. A handler that calls Display
    // again from inside Resolve then gets a fresh promise, and the panel it shows is not hidden
    // afterwards. With nothing pending, the call just hides the panel.
    std::optional<Promise<bool>> pending = std::move(_promise);
    _promise.reset();
    GetSceneObject().SetActive(false);
    if (pending && pending->IsPending()) {
        pending->Resolve(choice);
    }
}

}  // namespace rotfang
