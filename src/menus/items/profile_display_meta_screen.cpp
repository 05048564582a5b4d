/*
 * Fills a grid with pooled cards and links it to the item popup and the level-up show. NewArmory
 * and BarracksScreen collect catalogue items and hand them to DisplayProfiles, which sorts them
 * with Ordered and draws one card for each. A click on a card leads through DisplayInfo to the
 * popup, and the popup's Upgraded event comes back to OnItemUpgraded. The list of displayed cards
 * serves both to recycle them and to find the one to redraw.
 */
#include "menus/items/profile_display_meta_screen.hpp"

#include "data/catalogues/creative_access.hpp"
#include "data/catalogues/game_worlds_metadata.hpp"
#include "data/catalogues/metadata_controller.hpp"
#include "data/catalogues/progression_item_metadata.hpp"
#include "data/record/player_state_controller.hpp"
#include "data/record/progression_state.hpp"
#include "menus/items/level_up_animation.hpp"
#include "menus/items/profile_info_popup.hpp"
#include "menus/items/survivor_profile.hpp"
#include "toolkit/core/safe_invoke.hpp"
#include "toolkit/pools/object_pool.hpp"

#include <algorithm>
#include <tuple>

namespace rotfang {

namespace {

/// A weapon not yet owned sorts after every owned rarity.
constexpr int NotOwnedWeaponKind = 100;
constexpr int SurvivorKind = 1;

// Reads the level from the player's record, since the catalogue item itself is the same for owned
// and unowned; below 1 means not owned.
int StoredLevel(const BasePlayerProgressionMetadata& item) {
    const ItemKind kind = item.Type() == MetaProgressionItemType::Weapon ? ItemKind::Weapon : ItemKind::Survivor;
    return PlayerStateController::GetState().GetProgressableItemState(kind, item.Id()).Xp().Level;
}

}  // namespace

void BaseMetaScreen::Open() {
    GetSceneObject().SetActive(true);
}

void BaseMetaScreen::Close() {
    GetSceneObject().SetActive(false);
}

void ProfileDisplayMetaScreen::Describe(Fields<ProfileDisplayMetaScreen>& fields) {
    fields.Required("profileTemplate", &ProfileDisplayMetaScreen::_profileTemplate);
    fields.Required("profilePanelContainer", &ProfileDisplayMetaScreen::_profilePanelContainer);
    fields.Required("profileInfoPopup", &ProfileDisplayMetaScreen::_profileInfoPopup);
    fields.Method("Open", &ProfileDisplayMetaScreen::Open);
    fields.Method("Close", &ProfileDisplayMetaScreen::Close);
}

ProfileInfoPopup& ProfileDisplayMetaScreen::InfoPopup() const {
    return *_profileInfoPopup;
}

void ProfileDisplayMetaScreen::AwakeInternal() {
    // Hidden from the start, so the first Display finds the popup inactive and plays its opening
    // pop.
    _profileInfoPopup->GetSceneObject().SetActive(false);
    _profileInfoPopup->Upgraded.Add(this, &ProfileDisplayMetaScreen::OnItemUpgraded);
}

void ProfileDisplayMetaScreen::Close() {
    _profileInfoPopup->Close();
    BaseMetaScreen::Close();
}

void ProfileDisplayMetaScreen::OnDisable() {
    // Unlike Close, this checks the reference, as the popup may already be gone when the scene is
    // torn down. A second close does no harm: it sets the object inactive again.
    if (ProfileInfoPopup* popup = _profileInfoPopup.Get()) {
        popup->Close();
    }
}

std::vector<const BasePlayerProgressionMetadata*> ProfileDisplayMetaScreen::Ordered(
    std::span<const BasePlayerProgressionMetadata* const> items) {
    const int currentWorld = PlayerStateController::GetState().CurrentWorld;
    const GameWorldsMetadata& worlds = GameWorldsMetadata::Instance();
    struct Keyed {
        std::tuple<int, int, int, std::size_t> key;
        const BasePlayerProgressionMetadata* item;
    };
    std::vector<Keyed> keyed;
    for (const BasePlayerProgressionMetadata* item : items) {
        const int level = StoredLevel(*item);
        const int unlockWorld = worlds.GetItemUnlockWorldIndex(item->Id());
        // Ownership is tested before the world, so an item owned ahead of its world still ranks 2.
        // In world 2, an unowned item unlocked in world 2 ranks 1 and one unlocked in world 3
        // ranks 0.
        const int availability = level > 0 ? 2 : (currentWorld >= unlockWorld ? 1 : 0);
        int kind = SurvivorKind;
        if (item->Type() == MetaProgressionItemType::Weapon) {
            kind = level < 1 ? NotOwnedWeaponKind : static_cast<int>(item->Rarity());
        }
        // Availability sorts descending: negated, so one ascending comparison orders all the keys; the
        // catalogue's order breaks ties.
        keyed.push_back({{-availability, kind, unlockWorld, keyed.size()}, item});
    }
    // This sort is not stable by itself. The position stored as the last part of the key makes all
    // keys different, which fixes the order of items otherwise equal.
    std::ranges::sort(keyed, {}, &Keyed::key);
    std::vector<const BasePlayerProgressionMetadata*> ordered;
    ordered.reserve(keyed.size());
    for (const Keyed& entry : keyed) {
        ordered.push_back(entry.item);
    }
    return ordered;
}

void ProfileDisplayMetaScreen::DisplayProfiles(std::span<const BasePlayerProgressionMetadata* const> items) {
    // The old cards go back before new ones are drawn, so the pool can hand the same cards out
    // again. A card that no longer exists is skipped.
    for (const Ref<SurvivorProfile>& card : _displayedProfiles) {
        if (SurvivorProfile* shown = card.Get()) {
            shown->Recycle();
        }
    }
    _displayedProfiles.clear();

    std::shared_ptr<ObjectPool<SurvivorProfile>> pool =
        ObjectPool<SurvivorProfile>::GetOrCreatePool(*_profileTemplate.Get(), 0, 0, true, this);
    if (pool == nullptr) {
        return;
    }
    for (const BasePlayerProgressionMetadata* item : Ordered(items)) {
        SurvivorProfile* card = pool->Get();
        // Stops with the cards placed so far; they are already in the list, so the next call
        // recycles them.
        if (card == nullptr) {
            return;
        }
        card->GetSceneObject().SetParent(_profilePanelContainer.Get(), false);
        card->GetTransform().SetLocalScale(Vec3(1));
        card->SetProfile(item);
        card->ProfileClicked.Add(this, &ProfileDisplayMetaScreen::OnProfileClicked);
        _displayedProfiles.emplace_back(*card);
    }
}

void ProfileDisplayMetaScreen::OnProfileClicked(SurvivorProfile& card) {
    CreativeAccess::Instance().UiClickAudioPack().Play2D();
    DisplayInfo(card);
}

void ProfileDisplayMetaScreen::DisplayInfo(SurvivorProfile& card) {
    // A card without an item opens nothing.
    if (card.Metadata() != nullptr) {
        DisplayInfo(*card.Metadata());
    }
}

void ProfileDisplayMetaScreen::DisplayInfo(const BasePlayerProgressionMetadata& item) {
    _profileInfoPopup->Display(item);
}

void ProfileDisplayMetaScreen::OnItemUpgraded(const BasePlayerProgressionMetadata& item) {
    // Matched by identifier, not by address. An item without a card in this grid ends the method
    // here, with neither the event nor the show.
    const auto found = std::ranges::find_if(_displayedProfiles, [&item](const Ref<SurvivorProfile>& card) {
        return card && card->Metadata() != nullptr && card->Metadata()->Id() == item.Id();
    });
    if (found == _displayedProfiles.end()) {
        return;
    }
    (*found)->SetProfile(&item);
    // The card is redrawn before this goes out, so listeners find the grid up to date. It keeps
    // its place: going from level 1 to 2, for example, changes no part of the sort key.
    SafeInvoke(Upgraded, item);
    if (LevelUpAnimation* show = LevelUpAnimation::Instance()) {
        show->Display(item);
    }
}

void NewArmory::RefreshWeaponDisplay() {
    if (auto* screen = GetComponent<ProfileDisplayMetaScreen>()) {
        // Copied into a list of base pointers, because a span of weapon pointers does not convert
        // to a span of base pointers. The grid must sit on the same object; without it nothing is
        // drawn.
        std::vector<const BasePlayerProgressionMetadata*> items;
        for (const WeaponMetadata* weapon : MetadataController::Weapons()) {
            items.push_back(weapon);
        }
        screen->DisplayProfiles(items);
    }
}

void BarracksScreen::RefreshSurvivors() {
    if (auto* screen = GetComponent<ProfileDisplayMetaScreen>()) {
        std::vector<const BasePlayerProgressionMetadata*> items;
        for (const SurvivorMetadata* survivor : MetadataController::Survivors()) {
            items.push_back(survivor);
        }
        screen->DisplayProfiles(items);
    }
}

}  // namespace rotfang
