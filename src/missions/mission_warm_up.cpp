#include "missions/mission_warm_up.hpp"

#include "data/catalogues/item_picture.hpp"
#include "data/catalogues/metadata_controller.hpp"
#include "data/catalogues/progression_item_metadata.hpp"
#include "engine/core/log.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/ui_system.hpp"
#include "mission_ui/displays/gain_displays.hpp"
#include "mission_ui/pickers/picker_button.hpp"
#include "mission_ui/pickers/picker_screen.hpp"
#include "mission_ui/screens/mission_screens_ui.hpp"
#include "missions/rooms/room_instance.hpp"
#include "missions/rooms/room_provider.hpp"

#include <chrono>

namespace rotfang {

void MissionWarmUp::Describe(Fields<MissionWarmUp>& fields) {
    fields.Add("assets", &MissionWarmUp::_assets);
    fields.Add("weaponCards", &MissionWarmUp::_weaponCards);
}

void MissionWarmUp::Start() {
    // The first room may be built before or after this start; either way it is warmed under the cover.
    WarmUp();
    if (IRoomProvider* rooms = RoomProvider::Current()) {
        rooms->NewRoomFullyGenerated().Add(this, &MissionWarmUp::OnRoomBuilt);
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
        for (const SceneObject* prototype : prototypes) {
            meshes += renderer->Prepare(*prototype);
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
