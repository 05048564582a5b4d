#include "missions/mission_warm_up.hpp"

#include "data/catalogues/item_picture.hpp"
#include "data/catalogues/metadata_controller.hpp"
#include "data/catalogues/progression_item_metadata.hpp"
#include "engine/content/asset_library.hpp"
#include "engine/core/log.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/template.hpp"
#include "engine/ui/ui_system.hpp"
#include "mission_ui/displays/gain_displays.hpp"
#include "mission_ui/pickers/picker_button.hpp"
#include "mission_ui/pickers/picker_screen.hpp"
#include "mission_ui/screens/game_over_screen.hpp"
#include "missions/rooms/room_instance.hpp"
#include "missions/rooms/room_provider.hpp"
#include "toolkit/promises/promise_utils.hpp"

#include <chrono>
#include <utility>

namespace rotfang {

void MissionWarmUp::Describe(Fields<MissionWarmUp>& fields) {
    fields.Add("assets", &MissionWarmUp::_assets);
    fields.Add("weaponCards", &MissionWarmUp::_weaponCards);
}

void MissionWarmUp::Start() {
    if (IRoomProvider* rooms = RoomProvider::Current()) {
        rooms->NewRoomFullyGenerated().Add(this, &MissionWarmUp::OnRoomBuilt);
    }
    const Scene* active = Scenes().ActiveScene();
    if (active != nullptr && active != GetSceneObject().GetScene()) {
        // Loaded beneath a scene still on show (the tutorial under the boot scene, which asks for consent
        // over it): a warm-up now would hold up that scene's frames. This scene's own cover is up when it
        // comes on show, and the warm-up waits until a frame has shown it, so that the screen holds the
        // cover, not the scene before, while the warm-up's frame is drawn.
        _sceneListener = Scenes().ActiveSceneChanged.Add(this, [this](Scene& /*previous*/, Scene& shown) {
            if (&shown == GetSceneObject().GetScene()) {
                Scenes().ActiveSceneChanged.Remove(std::exchange(_sceneListener, 0));
                PromiseUtils::WaitForEndOfFrame(1).Then(this, [this] { WarmUp(); });
            }
        });
        return;
    }
    // The first room may be built before or after this start; either way it is warmed under the cover.
    WarmUp();
}

void MissionWarmUp::OnDestroy() {
    if (_sceneListener != 0 && Application::Exists()) {
        Scenes().ActiveSceneChanged.Remove(std::exchange(_sceneListener, 0));
    }
}

void MissionWarmUp::OnRoomBuilt(RoomInstance& /*room*/) {
    WarmUp();
}

void MissionWarmUp::WarmUp() {
    const auto start = std::chrono::steady_clock::now();
    const std::vector<const SceneObject*> prototypes = ContentSystem::Current().BuildReadTemplates();
    int meshes = 0;
    if (Renderer* renderer = Renderer::Current()) {
        // Every prototype, not only those built now: one built as the scene was (a turret's bullet, as the
        // turret was placed) has had no copy drawn yet. Meshes already on the card are passed over.
        AssetLibrary& assets = ContentSystem::Current().Assets();
        for (Template* asset : assets.Loaded<Template>()) {
            if (asset->IsBuilt()) {
                meshes += renderer->Prepare(asset->Prototype(assets));
            }
        }
        // The cards are drawn once a run and kept by name; a card already drawn costs nothing here.
        for (const WeaponMetadata* weapon :
             _weaponCards ? MetadataController::Weapons() : std::span<WeaponMetadata* const>()) {
            ItemPicture(*weapon);
        }
    }
    // The reels' cells are kept from one offer to the next, so the first offer would otherwise copy them.
    int cells = 0;
    for (Scene* scene : Scenes().LoadedScenes()) {
        for (const BasePickerScreen* screen : scene->FindAll<BasePickerScreen>()) {
            const std::span<const Ref<BasePickerButton>> buttons = screen->Buttons();
            for (std::size_t index = 0; index < buttons.size(); ++index) {
                if (BasePickerButton* button = buttons[index].Get()) {
                    cells += button->WarmReel(static_cast<int>(index));
                }
            }
        }
    }
    int pictures = 0;
    if (UiSystem* ui = UiSystem::Find()) {
        pictures += ui->WarmPictures();
        // Copies made in play join a canvas then (an enemy's health bar).
        pictures += ui->WarmPictures(prototypes);
        // A card's backdrop and its reel's pictures, a found chest and the boss on the mission's last
        // screen are set by code, so no authored image names them all.
        for (Scene* scene : Scenes().LoadedScenes()) {
            for (const BasePickerButton* button : scene->FindAll<BasePickerButton>()) {
                pictures += button->WarmPictures(*ui);
            }
            for (const ChestFoundDisplay* chest : scene->FindAll<ChestFoundDisplay>()) {
                pictures += chest->WarmPictures(*ui);
            }
            for (const GameOverScreen* end : scene->FindAll<GameOverScreen>()) {
                pictures += end->WarmPictures(*ui) ? 1 : 0;
            }
        }
    }
    Log::Info("Warmed up under the cover: {} prototypes, {} meshes, {} pictures, {} reel cells in {:.1f} ms",
              prototypes.size(), meshes, pictures, cells,
              std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
}

}  // namespace rotfang
