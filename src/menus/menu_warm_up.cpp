/*
 * Spreads the first-time loading of pictures and drawing of cards over idle menu frames. Update
 * waits for a quiet spell, lists the work once, then goes through the pictures and after them the
 * cards, keeping its place in two indices so that an interruption loses no progress.
 */
#include "menus/menu_warm_up.hpp"

#include "data/catalogues/creative_access.hpp"
#include "data/catalogues/item_picture.hpp"
#include "data/catalogues/metadata_controller.hpp"
#include "data/catalogues/progression_item_metadata.hpp"
#include "engine/platform/input.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/application.hpp"
#include "menus/chest/chest_open_animator.hpp"
#include "menus/loading_screen.hpp"

namespace rotfang {

void MenuWarmUp::Describe(Fields<MenuWarmUp>& fields) {
    fields.Bounded("idleSeconds", &MenuWarmUp::_idleSeconds, 0.0f, 60.0f);
    // The lower bound matters: at 0 the picture loop would never advance and Done would stay
    // false.
    fields.Bounded("picturesPerFrame", &MenuWarmUp::_picturesPerFrame, 1, 64);
}

// The frame of a release counts as busy too, so the work does not land on the frame that answers a
// tap.
bool MenuWarmUp::Busy() {
    const Input* input = Application::Current().FindSystem<Input>();
    if (input != nullptr &&
        (input->PointerHeld() || input->PointerUp() || input->HeldTouchCount() > 0 || !input->Text().empty())) {
        return true;
    }
    const LoadingScreen* cover = LoadingScreen::UnsafeInstance();
    return (cover != nullptr && cover->GetSceneObject().ActiveInHierarchy()) || ChestOpenAnimator::IsShowing();
}

void MenuWarmUp::Update() {
    if (Done()) {
        return;
    }
    if (Busy()) {
        // Any activity restarts the full wait, but the indices stay where they are.
        _idle = 0;
        return;
    }
    // Unscaled, so a paused or slowed game still counts as idle time.
    _idle += GameTime().UnscaledDeltaTime();
    if (_idle < _idleSeconds) {
        return;
    }
    UiSystem* ui = UiSystem::Find();
    if (!_listed) {
        _listed = true;
        // The cards' registry and their rarities' glows, read by the planning screen's first cards.
        for (const RarityType rarity : AllRarities) {
            CreativeAccess::Instance().GetGlowFxByRarity(rarity);
        }
        if (ui != nullptr) {
            _pictures = ui->NamedPictures();
        }
        // The cards are pictures of models, and are only drawn where there is a renderer.
        _cards = Renderer::Current() != nullptr
                     ? MetadataController::Survivors().size() + MetadataController::Weapons().size()
                     : 0;
        // Listing takes a frame of its own. With no interface and no renderer both lists are
        // empty, and Done is true from here on.
        return;
    }
    // Pictures first, a few a frame (an icon takes a millisecond or so); then one card a frame.
    int read = 0;
    while (ui != nullptr && _nextPicture < _pictures.size() && read < _picturesPerFrame) {
        // Only pictures for which WarmPicture returns true use up the frame's share; the others
        // are passed over in the same frame.
        read += ui->WarmPicture(_pictures[_nextPicture++]) ? 1 : 0;
    }
    // A frame that read anything draws no card. Five pictures at two a frame take three frames,
    // and the first card comes in the fourth.
    if (read > 0 || _nextPicture < _pictures.size()) {
        return;
    }
    const std::span<SurvivorMetadata* const> survivors = MetadataController::Survivors();
    const std::span<WeaponMetadata* const> weapons = MetadataController::Weapons();
    if (_nextCard < _cards) {
        // One index runs over both lists: with 10 survivors, index 12 is weapon 2. The sizes are
        // tested again because the count was taken in an earlier frame.
        const std::size_t index = _nextCard++;
        if (index < survivors.size()) {
            ItemPicture(*survivors[index]);
        } else if (index - survivors.size() < weapons.size()) {
            ItemPicture(*weapons[index - survivors.size()]);
        }
    }
}

}  // namespace rotfang
