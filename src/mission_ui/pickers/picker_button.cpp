/*
 * Drives a picker card from binding, through the spin of its reel, to a choice that can be tapped.
 * Bind resets the card, collects filler pictures with the chosen one last and starts the reel;
 * when that ends, ReelStopped reveals the title and rarity, allows taps and raises
 * FinishedSpinning. The ability, weapon and perk cards plug in their pictures and decorations
 * through virtual methods called on the way. Separate warming methods prepare pictures and reel
 * cells ahead of a spin.
 */
#include "mission_ui/pickers/picker_button.hpp"

#include "combat/abilities/ability_metadata.hpp"
#include "combat/units/player.hpp"
#include "data/catalogues/creative_access.hpp"
#include "data/catalogues/item_picture.hpp"
#include "data/catalogues/meta_perk_metadata.hpp"
#include "data/catalogues/metadata_controller.hpp"
#include "data/catalogues/progression_item_metadata.hpp"
#include "data/record/player_state.hpp"
#include "data/record/player_state_controller.hpp"
#include "engine/content/value_kind_ref.hpp"
#include "engine/core/enum_names.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/ui_system.hpp"
#include "mission_ui/displays/weapon_info_display.hpp"
#include "mission_ui/pickers/slot_display.hpp"

#include <fmt/format.h>
#include <functional>

namespace rotfang {

namespace {

/// Up to `count` pictures of `candidates`, in random order.
std::vector<std::string> ShuffledPictures(std::vector<std::string> candidates, std::size_t count) {
    // Shuffling before the cut makes the kept pictures a random choice, not the first of the list.
    // With two candidates and a count of three, both are kept.
    SharedRandom().Shuffle(std::span<std::string>(candidates));
    if (candidates.size() > count) {
        candidates.resize(count);
    }
    return candidates;
}

// Used both for choosing fillers and for counting cells in WarmReel, so the two stay in step when
// it changes.
constexpr std::size_t FillerPictures = 3;

}  // namespace

void BasePickerButton::Describe(Fields<BasePickerButton>& fields) {
    fields.Required("title", &BasePickerButton::_title);
    fields.Required("slotDisplay", &BasePickerButton::_slotDisplay);
    fields.Add("spinTime", &BasePickerButton::_spinTime);
    fields.Add("baseSpinAmounts", &BasePickerButton::_baseSpinAmounts);
    fields.Add("extraSpinAmountPerReel", &BasePickerButton::_extraSpinAmountPerReel);
    fields.Add("background", &BasePickerButton::_background);
    fields.Add("rarityText", &BasePickerButton::_rarityText);
}

void BasePickerButton::OnPointerClick(const PointerEvent& /*event*/) {
    // Taps during a spin are ignored, as the choice has not been revealed yet.
    if (_canClick) {
        Clicked.Raise(_boundData);
    }
}

bool BasePickerButton::IsSpinnig() const {
    const SlotDisplay* reel = _slotDisplay.Get();
    // A card without a reel counts as not spinning.
    return reel != nullptr && reel->IsSpinning();
}

// Remembers the authored background and colours once, on the first bind. ReelStopped later
// overwrites them with rarity looks, so reading them again on a second bind would take those for
// the originals.
void BasePickerButton::TryInit() {
    if (_isInit) {
        return;
    }
    if (const Image* background = _background.Get()) {
        _baseBackground = background->SpritePath();
        _backgroundStartingColor = background->GetColor();
    }
    if (const Image* shown = _slotDisplay->DisplayedImage()) {
        _displayedImageColor = shown->GetColor();
    }
    _isInit = true;
}

// Needs non-null data and a slot display. The index is the card's place in the row, counted from
// zero, and sets how much longer its reel spins. A card may be bound again at any time, even in
// mid-spin.
void BasePickerButton::Bind(IPickable* data, int index) {
    TryInit();
    GetSceneObject().SetActive(true);
    if (Label* rarity = _rarityText.Get()) {
        rarity->GetSceneObject().SetActive(false);
    }
    // Must be set before the fillers are gathered: GetSlotMissedSprites compares candidates with
    // BoundData() to leave the choice out.
    _boundData = data;
    std::vector<std::string> pictures = GetSlotMissedSprites();
    // The choice goes in last, behind the fillers; keep this order, as the reel is given no other
    // sign of which picture was chosen.
    pictures.push_back(SpriteOf(*data));
    if (Label* title = _title.Get()) {
        title->SetText(data->DisplayName());
        title->SetColor(Color::White);
        // The text is already in place but stays hidden until the reel stops, so the name doesn't
        // give the result away.
        title->SetEnabled(false);
    }
    _canClick = false;
    BindInternal(data);
    StartedAnimation();
    if (Image* background = _background.Get()) {
        // Takes away the rarity look that an earlier stopped reel left on the card.
        background->SetSprite(_baseBackground);
        background->SetColor(_backgroundStartingColor);
    }
    if (Image* shown = _slotDisplay->DisplayedImage()) {
        shown->SetColor(_displayedImageColor);
    }
    // The callback keeps its own copy of this number. If the card is bound again while bind 1
    // still spins, _bind becomes 2 and the late callback carrying 1 is ignored.
    const std::uint64_t bind = ++_bind;
    // With a base of 3 and an extra of 2, cards 0, 1 and 2 make 3, 5 and 7 spins, all given the
    // same spin time.
    _slotDisplay->Animate(std::move(pictures), _spinTime, _baseSpinAmounts + index * _extraSpinAmountPerReel)
        .Then(this, [this, bind] { ReelStopped(bind); });
}

// Returns how many WarmPicture calls reported true. Backgrounds and glows are warmed against the
// card's background image, reel pictures against the reel's cell template; whichever of these is
// missing, its group is skipped.
int BasePickerButton::WarmPictures(UiSystem& ui) const {
    int read = 0;
    if (const Image* background = _background.Get()) {
        const CreativeAccess& creative = CreativeAccess::Instance();
        for (const RarityType rarity : AllRarities) {
            read += ui.WarmPicture(*background, creative.Background(rarity)) ? 1 : 0;
            // The glow that lights a stopped reel of this rarity, drawn on the same canvas.
            if (Template* glow = creative.GetGlowFxByRarity(rarity)) {
                const Image* picture =
                    glow->Prototype(ContentSystem::Current().Assets()).GetComponentInChildren<Image>(true);
                // The && binds tighter than the conditional, so a glow without an image adds 0 and
                // is never dereferenced.
                read += picture != nullptr && ui.WarmPicture(*background, picture->SpritePath()) ? 1 : 0;
            }
        }
    }
    const SlotDisplay* reel = _slotDisplay.Get();
    if (const Image* cell = reel != nullptr ? reel->CellTemplate() : nullptr) {
        for (const std::string& picture : PicturesOfEveryChoice()) {
            read += ui.WarmPicture(*cell, picture) ? 1 : 0;
        }
    }
    return read;
}

int BasePickerButton::WarmReel(int index) {
    SlotDisplay* reel = _slotDisplay.Get();
    if (reel == nullptr) {
        return 0;
    }
    // A spin shows at most the fillers and the choice, as many times as the card's spins.
    const int pictures = static_cast<int>(FillerPictures) + 1;
    // The spin formula has to match the one in Bind. With a base of 3 and an extra of 2, card 1
    // makes 5 spins of 4 pictures, which asks for 20 cells. The floor of 1 still prepares one full
    // set when the tuning gives zero or less.
    return reel->MakeCells(pictures * std::max(_baseSpinAmounts + index * _extraSpinAmountPerReel, 1));
}

void BasePickerButton::ReelStopped(std::uint64_t bind) {
    // A reel of an earlier bind that was cut short says nothing about this one.
    if (bind != _bind || _boundData == nullptr) {
        return;
    }
    const CreativeAccess& creative = CreativeAccess::Instance();
    const RarityType rarityType = _boundData->Rarity();
    if (Label* title = _title.Get()) {
        title->SetEnabled(true);
    }
    // Bind closed the card to taps; this is where it opens again.
    _canClick = true;
    if (Image* shown = _slotDisplay->DisplayedImage()) {
        // A rarity without a colour of its own falls back to the one remembered in TryInit.
        shown->SetColor(creative.GetImageMaterialByRarity(rarityType).value_or(_displayedImageColor));
    }
    if (Image* background = _background.Get()) {
        background->SetSprite(creative.Background(rarityType));
        // The remembered starting colour belongs to the authored background, so it is replaced
        // along with the sprite.
        background->SetColor(Color::White);
    }
    if (Label* rarity = _rarityText.Get()) {
        rarity->SetText(std::string(EnumName(rarityType)));
        rarity->SetColor(creative.RarityTextMaterial(rarityType));
        rarity->GetSceneObject().SetActive(true);
    }
    FinishedAnimation();
    // Raised last, so listeners find the card fully revealed and ready to be tapped.
    FinishedSpinning.Raise();
}

// Fillers are other abilities the player could be offered now; without a player the validity test
// is skipped and all others qualify. The bound one is left out because Bind adds its picture
// itself.
std::vector<std::string> AbilityPickerButton::GetSlotMissedSprites() {
    std::vector<std::string> pictures;
    const Player* player = Player::Instance();
    for (IPickable* candidate : MetadataController::BaseAbilities()) {
        const auto* ability = dynamic_cast<const BaseAbilityMetadata*>(candidate);
        if (ability == nullptr || candidate == BoundData()) {
            continue;
        }
        if (player == nullptr || ability->IsValidForPicking(*player, {})) {
            pictures.push_back(ability->Sprite());
        }
    }
    return ShuffledPictures(std::move(pictures), FillerPictures);
}

std::string AbilityPickerButton::SpriteOf(const IPickable& data) const {
    const auto* ability = dynamic_cast<const BaseAbilityMetadata*>(&data);
    return ability != nullptr ? ability->Sprite() : std::string();
}

// Unlike the fillers, this list has no validity test: that depends on the player, while warming
// has to cover whatever may be drawn later.
std::vector<std::string> AbilityPickerButton::PicturesOfEveryChoice() const {
    std::vector<std::string> pictures;
    for (const IPickable* ability : MetadataController::BaseAbilities()) {
        pictures.push_back(SpriteOf(*ability));
    }
    return pictures;
}

void WeaponPickerButton::Describe(Fields<WeaponPickerButton>& fields) {
    fields.Inherit<BasePickerButton>();
    fields.Add("level", &WeaponPickerButton::_level);
    fields.Add("infoButton", &WeaponPickerButton::_infoButton);
    fields.Add("window", &WeaponPickerButton::_window);
    fields.Add("windowColorByRarity", &WeaponPickerButton::_windowColorByRarity);
}

void WeaponPickerButton::Awake() {
    if (Button* info = _infoButton.Get()) {
        // Data and popup are looked up at the moment of the click, so this single subscription
        // also serves weapons bound later.
        info->Clicked.Add(this, [this] {
            InGameWeaponInfoDisplay* popup = InGameWeaponInfoDisplay::Instance();
            if (_data != nullptr && popup != nullptr) {
                popup->Display(*_data);
            }
        });
    }
}

std::string WeaponPickerButton::WeaponSprite(const WeaponMetadata& weapon) {
    return ItemPicture(weapon);
}

int WeaponPickerButton::ShownLevel(const WeaponMetadata& weapon) {
    const int stored = PlayerStateController::GetState().GetWeaponState(weapon.Id()).Xp().Level;
    // A weapon stored at level 0 is shown as level 1.
    return std::max(stored, 1);
}

void WeaponPickerButton::StartedAnimation() {
    if (Image* window = _window.Get()) {
        // Taken on the first spin, before FinishedAnimation can tint the window; later spins
        // restore this colour instead of picking up a rarity tint.
        if (!_windowStartingColor) {
            _windowStartingColor = window->GetColor();
        }
        window->SetColor(*_windowStartingColor);
    }
    if (Label* level = _level.Get()) {
        level->GetSceneObject().SetActive(false);
    }
    if (Button* info = _infoButton.Get()) {
        info->GetSceneObject().SetActive(false);
    }
}

// Undoes the hiding done in StartedAnimation and lights the window. A rarity missing from the
// colour map leaves the window in its starting colour.
void WeaponPickerButton::FinishedAnimation() {
    Image* window = _window.Get();
    if (window != nullptr && _data != nullptr) {
        if (const auto lit = _windowColorByRarity.find(_data->Rarity()); lit != _windowColorByRarity.end()) {
            window->SetColor(lit->second);
        }
    }
    if (Label* level = _level.Get()) {
        level->GetSceneObject().SetActive(true);
    }
    if (Button* info = _infoButton.Get()) {
        info->GetSceneObject().SetActive(true);
    }
}

void WeaponPickerButton::BindInternal(IPickable* data) {
    // Data of another kind leaves this null, and the level text, the window tint and the info
    // popup are then all skipped.
    _data = dynamic_cast<WeaponMetadata*>(data);
    if (Label* level = _level.Get(); level != nullptr && _data != nullptr) {
        level->SetText(fmt::format("LEVEL {}", ShownLevel(*_data)));
        level->SetColor(CreativeAccess::Instance().RarityTextMaterial(_data->Rarity()));
    }
}

std::vector<std::string> WeaponPickerButton::GetSlotMissedSprites() {
    std::vector<std::string> pictures;
    PlayerState& state = PlayerStateController::GetState();
    for (WeaponMetadata* weapon : MetadataController::Weapons()) {
        if (weapon == BoundData()) {
            continue;
        }
        // Fillers are weapons unlocked from the start or already levelled. The stored level is
        // tested, not ShownLevel, whose minimum of 1 would let every weapon through.
        if (weapon->IsUnlockedAtStart() || state.GetWeaponState(weapon->Id()).Xp().Level > 0) {
            pictures.push_back(WeaponSprite(*weapon));
        }
    }
    return ShuffledPictures(std::move(pictures), FillerPictures);
}

std::string WeaponPickerButton::SpriteOf(const IPickable& data) const {
    const auto* weapon = dynamic_cast<const WeaponMetadata*>(&data);
    return weapon != nullptr ? WeaponSprite(*weapon) : std::string();
}

// Any perk but the bound one may serve as a filler, whatever its level in the record.
std::vector<std::string> MetaPerkPickerButton::GetSlotMissedSprites() {
    std::vector<std::string> pictures;
    for (const MetaPerkMetadata* perk : MetadataController::MetaPerks()) {
        if (perk != BoundData()) {
            pictures.push_back(perk->Sprite());
        }
    }
    return ShuffledPictures(std::move(pictures), FillerPictures);
}

std::string MetaPerkPickerButton::SpriteOf(const IPickable& data) const {
    const auto* perk = dynamic_cast<const MetaPerkMetadata*>(&data);
    return perk != nullptr ? perk->Sprite() : std::string();
}

// Takes in the bound perk as well, since the warmed set must hold both the fillers and the choice
// of a later spin.
std::vector<std::string> MetaPerkPickerButton::PicturesOfEveryChoice() const {
    std::vector<std::string> pictures;
    for (const MetaPerkMetadata* perk : MetadataController::MetaPerks()) {
        pictures.push_back(perk->Sprite());
    }
    return pictures;
}

}  // namespace rotfang
