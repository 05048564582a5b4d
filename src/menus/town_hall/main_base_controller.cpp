/*
 * Shows the perk points and a tile for each meta perk, and lets the player spend points through a
 * picker. Open activates the object, and OnEnabled then calls Init, which redraws both the points
 * and the tiles from the player's record. A click on the gain button draws random perks and hands
 * them to the picker; once its promise is fulfilled, Init runs again. The controller keeps no copy
 * of points or picks, so a change to the record appears only after such a redraw.
 */
#include "menus/town_hall/main_base_controller.hpp"

#include "data/catalogues/creative_access.hpp"
#include "data/catalogues/meta_perk_metadata.hpp"
#include "data/catalogues/metadata_controller.hpp"
#include "data/record/player_state_controller.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"
#include "menus/chest/gain_visuals.hpp"
#include "mission_ui/pickers/picker_button.hpp"
#include "mission_ui/pickers/pickers.hpp"
#include "missions/pickers/picker_draws.hpp"
#include "toolkit/extensions/engine_object_extensions.hpp"

#include <fmt/args.h>
#include <algorithm>
#include <numeric>
#include <tuple>

namespace rotfang {

void MetaPerkDisplay::Describe(Fields<MetaPerkDisplay>& fields) {
    fields.Required("title", &MetaPerkDisplay::_title);
    fields.Required("background", &MetaPerkDisplay::_background);
    fields.Required("rarityText", &MetaPerkDisplay::_rarityText);
    fields.Required("upgradeLevelText", &MetaPerkDisplay::_upgradeLevelText);
    fields.Required("image", &MetaPerkDisplay::_image);
    fields.Add("undiscoveredSprite", &MetaPerkDisplay::_undiscoveredSprite);
}

void MetaPerkDisplay::Display(const MetaPerkMetadata& perk) {
    // The tile keeps a pointer, not a copy, and Perk() hands it out, so the metadata must outlive
    // the tile.
    _perk = &perk;
    const int picks = PlayerStateController::GetState().MetaPerks().GetPerkUpgrades(perk.Id());
    const CreativeAccess& creative = CreativeAccess::Instance();
    _background->SetSprite(creative.Background(perk.Rarity()));
    _rarityText->SetText(RarityName(perk.Rarity()));
    _rarityText->SetColor(creative.RarityTextMaterial(perk.Rarity()));
    // One pick is enough to count as discovered. Title and level are switched in both directions,
    // so the same tile can be given another perk.
    const bool discovered = picks > 0;
    _title->GetSceneObject().SetActive(discovered);
    _upgradeLevelText->GetSceneObject().SetActive(discovered);
    if (discovered) {
        _title->SetText(perk.DisplayName());
        _upgradeLevelText->SetText(fmt::format("LEVEL {}", picks));
    }
    _image->SetSprite(discovered ? perk.Sprite() : _undiscoveredSprite);
}

void MainBaseController::Describe(Fields<MainBaseController>& fields) {
    fields.Required("perkText", &MainBaseController::_perkText);
    fields.Add("perkTextFormat", &MainBaseController::_perkTextFormat);
    fields.Required("gainPerkButton", &MainBaseController::_gainPerkButton);
    fields.Required("metaPerkContainer", &MainBaseController::_metaPerkContainer);
    fields.Required("metaPerkDisplayTemplate", &MainBaseController::_metaPerkDisplayTemplate);
    fields.Add("perkButtonGlow", &MainBaseController::_perkButtonGlow);
    fields.Add("metaPerkPicker", &MainBaseController::_metaPerkPicker);
    fields.Method("OnClickedGainPerk", &MainBaseController::OnClickedGainPerk);
}

void MainBaseController::Start() {
    // The guard keeps a repeated Start from adding the handler twice, which would make one click
    // run it twice.
    if (!_isBound) {
        _isBound = true;
        _gainPerkButton->Clicked.Add(this, &MainBaseController::OnClickedGainPerk);
    }
}

void MainBaseController::Open() {
    GetSceneObject().SetActive(true);
}

void MainBaseController::Close() {
    GetSceneObject().SetActive(false);
}

void MainBaseController::OnEnabled() {
    Init();
}

void MainBaseController::Init() {
    UpdatePerkDisplay();
    PopulateMetaPerks();
}

void MainBaseController::UpdatePerkDisplay() {
    const int points = PlayerStateController::GetState().PerkPoints();
    // The format is a field whose text is known only at run time, so the arguments go through a
    // store and vformat. With the default format, 3 points replace {0} with 3.
    fmt::dynamic_format_arg_store<fmt::format_context> arguments;
    arguments.push_back(points);
    _perkText->SetText(fmt::vformat(_perkTextFormat, arguments));
    _gainPerkButton->SetInteractable(points > 0);
    if (SceneObject* glow = _perkButtonGlow.Get()) {
        glow->SetActive(points > 0);
    }
}

void MainBaseController::OnClickedGainPerk() {
    // The button's state dates from the last UpdatePerkDisplay, so the points are read again at
    // the click.
    if (PlayerStateController::GetState().PerkPoints() <= 0) {
        return;
    }
    RandomMetaPerkPicker* draws = RandomMetaPerkPicker::Instance();
    MetaPerkPickerScreen* picker = _metaPerkPicker.Get();
    // Both are checked before drawing, so no perks are drawn when there is no picker to show them.
    if (draws == nullptr || picker == nullptr) {
        return;
    }
    std::vector<IPickable*> offers;
    for (MetaPerkMetadata* perk : draws->PickRandomPerks(false)) {
        offers.push_back(perk);
    }
    // An empty result means there is no pick to wait for, and nothing is redrawn.
    if (std::optional<Promise<>> picked = picker->Display(std::move(offers), "")) {
        picked->Then(this, [this] { Init(); });
    }
}

// Sorts a list of indices instead of the perks, so that each perk's place in the catalogue is at
// hand as the last part of the key.
std::vector<const MetaPerkMetadata*> MainBaseController::OrderedPerks() {
    PlayerMetaPerksState& record = PlayerStateController::GetState().MetaPerks();
    std::vector<const MetaPerkMetadata*> perks(MetadataController::MetaPerks().begin(),
                                               MetadataController::MetaPerks().end());
    // Rarity first, then picked before unpicked; the catalogue's order breaks ties.
    const auto key = [&record, &perks](size_t i) {
        // False sorts before true, so picked perks lead within a rarity. For equal rarity and
        // picks of 0, 2 and 1, the order becomes indices 1, 2, 0.
        return std::make_tuple(perks[i]->Rarity(), record.GetPerkUpgrades(perks[i]->Id()) <= 0, i);
    };
    std::vector<size_t> order(perks.size());
    std::iota(order.begin(), order.end(), 0);
    // The sort isn't stable, but the index makes each key unique, so the result is fully
    // determined. The key reads perks by index, so that vector must stay unchanged until the sort
    // is done.
    std::ranges::sort(order, [&key](size_t a, size_t b) { return key(a) < key(b); });
    std::vector<const MetaPerkMetadata*> sorted;
    sorted.reserve(order.size());
    for (size_t i : order) {
        sorted.push_back(perks[i]);
    }
    perks = std::move(sorted);
    return perks;
}

void MainBaseController::PopulateMetaPerks() {
    SceneObject& container = *_metaPerkContainer;
    // Destroyed tiles go at the end of the frame; hidden now, they leave the grid to the new ones at once.
    for (const std::unique_ptr<SceneObject>& child : container.Children()) {
        child->SetActive(false);
    }
    // This has to come before the loop below, or the new tiles would be destroyed along with the
    // old ones.
    TransformExtensions::DestroyAllChildren(container.GetTransform());
    for (const MetaPerkMetadata* perk : OrderedPerks()) {
        SceneObject& tile =
            _metaPerkDisplayTemplate->Instantiate(ContentSystem::Current().Assets(), {.parent = &container});
        if (MetaPerkDisplay* display = tile.GetComponent<MetaPerkDisplay>()) {
            display->Display(*perk);
        } else {
            // A template without the component is logged and the loop goes on; its tile stays in
            // the grid unfilled.
            Log::Error("{} has no MetaPerkDisplay", tile.Name());
        }
    }
}

}  // namespace rotfang
