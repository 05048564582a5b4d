/*
 * Runs the permanent perk picker against the player's record. Displaying takes over the recorded
 * reroll count, follows gem changes and hides the top bar. A pick spends a perk point, renews the
 * offer, records the perk and saves. The gem subscription lasts from the first display until a
 * successful pick or the screen's destruction. The card's part supplies pictures for the reel.
 */
#include "mission_ui/pickers/meta_perk_picker.hpp"

#include "data/catalogues/meta_perk_metadata.hpp"
#include "data/catalogues/metadata_controller.hpp"
#include "data/record/player_state_controller.hpp"
#include "engine/core/number_format.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/label.hpp"
#include "missions/pickers/picker_draws.hpp"

#include <algorithm>

namespace rotfang {

namespace {

constexpr size_t FillerPictures = 3;

}  // namespace

void MetaPerkPickerScreen::Describe(Fields<MetaPerkPickerScreen>& fields) {
    fields.Inherit<BasePickerScreen>();
    fields.Add("gemAmountText", &MetaPerkPickerScreen::_gemAmountText);
}

PickerEvents& MetaPerkPickerScreen::Events() {
    // One set of events serves all screens of this kind; it is created on first use and outlives
    // each of them.
    static PickerEvents events;
    return events;
}

void MetaPerkPickerScreen::OnDestroy() {
    // The gem listener captures this screen, so it has to be removed before the screen goes away.
    StopFollowingGems();
    BasePickerScreen::OnDestroy();
}

void MetaPerkPickerScreen::DisplayInternal(const std::vector<IPickable*>& /*metadata*/) {
    PlayerState& state = PlayerStateController::GetState();
    // The count comes from the record, so reopening the screen does not start it again from zero.
    RerollCount = state.MetaPerks().MetaPerkRerollCount;
    ShowGems();
    // Zero means not subscribed. Displaying twice without a pick must not add a second listener,
    // because only one id is kept for removal.
    if (_gemsListener == 0) {
        _gemsListener = state.GemsChanged.Add(this, [this](int, int, const std::string&) { ShowGems(); });
    }
    SetTopBarActive(false);
}

std::vector<IPickable*> MetaPerkPickerScreen::GenerateReroll(const std::vector<IPickable*>& /*currentMetadata*/) {
    PlayerMetaPerksState& perks = PlayerStateController::GetState().MetaPerks();
    // The record holds this count until PickedInternalLogic sets it back to zero.
    ++perks.MetaPerkRerollCount;
    std::vector<IPickable*> offers;
    // Without a picker the reroll returns an empty list.
    if (RandomMetaPerkPicker* picker = RandomMetaPerkPicker::Instance()) {
        for (MetaPerkMetadata* perk : picker->PickRandomPerks(true)) {
            offers.push_back(perk);
        }
    }
    return offers;
}

void MetaPerkPickerScreen::PickedInternalLogic(IPickable* picked) {
    PlayerState& state = PlayerStateController::GetState();
    // With no points left nothing is spent, granted or saved.
    if (state.PerkPoints() <= 0) {
        return;
    }
    state.SetPerkPoints(state.PerkPoints() - 1);
    PlayerMetaPerksState& perks = state.MetaPerks();
    // Count and seed are reset together, so the next offer starts afresh.
    perks.MetaPerkRerollCount = 0;
    perks.RefreshSeed();
    if (const auto* perk = dynamic_cast<const MetaPerkMetadata*>(picked)) {
        perks.IncrementPerk(perk->Id());
    }
    StopFollowingGems();
    SetTopBarActive(true);
    // Saving comes last so that the spent point, the new seed and the added perk are stored
    // together.
    PlayerStateController::Save(false);
}

void MetaPerkPickerScreen::ShowGems() {
    if (Label* text = _gemAmountText.Get()) {
        text->SetText(FormatNumber(PlayerStateController::GetState().Gems(), "N0"));
    }
}

void MetaPerkPickerScreen::StopFollowingGems() {
    if (_gemsListener != 0) {
        PlayerStateController::GetState().GemsChanged.Remove(_gemsListener);
    }
    _gemsListener = 0;
}

void MetaPerkPickerScreen::SetTopBarActive(bool isActive) {
    // The top bar belongs to the menus above this folder; it is found by its object's name.
    Scene* scene = GetSceneObject().GetScene();
    // Find is called only when there is a scene; a scene without the bar is accepted too.
    if (SceneObject* topBar = scene != nullptr ? scene->Find("Menu/TopBar") : nullptr) {
        topBar->SetActive(isActive);
    }
}

std::vector<std::string> MetaPerkPickerButton::GetSlotMissedSprites() {
    std::vector<std::string> pictures;
    for (MetaPerkMetadata* perk : MetadataController::MetaPerks()) {
        if (perk != BoundData()) {
            pictures.push_back(perk->Sprite());
        }
    }
    // Shuffling before the cut makes the kept pictures a random choice instead of the first three
    // in the catalogue. With only two other perks, both stay.
    SharedRandom().Shuffle(std::span<std::string>(pictures));
    if (pictures.size() > FillerPictures) {
        pictures.resize(FillerPictures);
    }
    return pictures;
}

std::string MetaPerkPickerButton::SpriteOf(const IPickable& data) const {
    // Data of another kind fails the cast and yields an empty picture path.
    const auto* perk = dynamic_cast<const MetaPerkMetadata*>(&data);
    return perk != nullptr ? perk->Sprite() : std::string();
}

}  // namespace rotfang
