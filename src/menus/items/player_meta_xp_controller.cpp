/*
 * Turns each upgrade reported by a popup into player experience and a flight of stars.
 * InternalInit subscribes to the popups, and OnUpgraded adds the experience at once but leaves the
 * flight to a handler on the level-up show's finish. PlayStars is decoration alone: when it has
 * nothing to fly with, the experience has already been counted.
 */
#include "menus/items/player_meta_xp_controller.hpp"

#include "data/catalogues/progression_item_metadata.hpp"
#include "data/catalogues/sprite_access.hpp"
#include "data/record/player_state_controller.hpp"
#include "data/record/progression_state.hpp"
#include "menus/flying_resources.hpp"
#include "menus/items/level_up_animation.hpp"
#include "menus/items/profile_info_popup.hpp"
#include "menus/items/survivor_profile.hpp"
#include "menus/navigation_bar.hpp"
#include "menus/top_bar.hpp"

#include <memory>

namespace rotfang {

void PlayerMetaXpController::Describe(Fields<PlayerMetaXpController>& fields) {
    fields.Inherit<MonoSingleton<PlayerMetaXpController>>();
    fields.Add("starPopSfx", &PlayerMetaXpController::_starPopSfx);
    fields.Add("starsFx", &PlayerMetaXpController::_starsFx);
    fields.Required("popups", &PlayerMetaXpController::_popups);
    fields.Add("rarityBaseXp", &PlayerMetaXpController::_rarityBaseXp);
}

// A Rare weapon reaching level 3 earns 3 + 3 - 1 = 5 with the default bases, and a survivor at
// that level 3 + 6 - 1 = 8. A rarity missing from the map has a base of 0.
int PlayerMetaXpController::StarsFor(MetaProgressionItemType type, RarityType rarity, int level,
                                     const std::map<RarityType, int>& rarityBaseXp) {
    const RarityType key = type == MetaProgressionItemType::Weapon ? rarity : RarityType::Epic;
    const auto base = rarityBaseXp.find(key);
    return level + (base != rarityBaseXp.end() ? base->second : 0) - 1;
}

void PlayerMetaXpController::InternalInit() {
    for (const Ref<ProfileInfoPopup>& popup : _popups) {
        if (ProfileInfoPopup* shown = popup.Get()) {
            // The handler keeps a reference and looks the popup up again when called, so a popup
            // that has gone by then is skipped.
            const Ref<ProfileInfoPopup> source = popup;
            shown->Upgraded.Add(this, [this, source](const BasePlayerProgressionMetadata& item) {
                if (ProfileInfoPopup* from = source.Get()) {
                    OnUpgraded(*from, item);
                }
            });
        }
    }
}

void PlayerMetaXpController::OnUpgraded(ProfileInfoPopup& popup, const BasePlayerProgressionMetadata& item) {
    PlayerState& record = PlayerStateController::GetState();
    const ItemKind kind = item.Type() == MetaProgressionItemType::Weapon ? ItemKind::Weapon : ItemKind::Survivor;
    // The popup raises Upgraded after the level-up has succeeded, so this is already the new
    // level.
    const int level = record.GetProgressableItemState(kind, item.Id()).Xp().Level;
    const int stars = StarsFor(item.Type(), item.Rarity(), level, _rarityBaseXp);
    // Saved with the next save: the upgrade itself was saved just before.
    record.AddXp(stars);

    LevelUpAnimation* show = LevelUpAnimation::Instance();
    if (show == nullptr) {
        PlayStars(Ref<ProfileInfoPopup>(popup), stars);
        return;
    }
    // One handler for each upgrade, dropped once it has played its own stars.
    auto listener = std::make_shared<ListenerId>(0);
    const Ref<ProfileInfoPopup> source(popup);
    *listener = show->FinishedUpgradeAnimation.Add(this, [this, source, stars, listener] {
        // The identifier is known only after Add returns, hence the shared holder that is filled
        // in afterwards. The stars are played before the handler removes itself, while its
        // captured values are sure to exist.
        PlayStars(source, stars);
        if (LevelUpAnimation* finished = LevelUpAnimation::UnsafeInstance()) {
            finished->FinishedUpgradeAnimation.Remove(*listener);
        }
    });
}

void PlayerMetaXpController::PlayStars(Ref<ProfileInfoPopup> popup, int stars) {
    FlyingResourcesUiEffect* effect = _starsFx.Get();
    TopBarUi* topBar = TopBarUi::Instance();
    if (effect == nullptr || topBar == nullptr || stars <= 0) {
        return;
    }
    // Fallback for a popup or card that has gone: the stars then start at the top bar itself.
    Vec3 origin = topBar->StarsAnimationTarget();
    if (ProfileInfoPopup* from = popup.Get(); from != nullptr && from->Profile() != nullptr) {
        origin = InterfacePosition(from->Profile()->GetSceneObject());
    }
    const AudioClipFxPack* pop = _starPopSfx ? &*_starPopSfx : nullptr;
    effect->Play(
        SpriteAccess::Instance().StarsSprite(), origin, topBar->StarsAnimationTarget(), stars,
        [] {
            // Looked up again rather than captured, because the bar may have gone by the time this
            // is called.
            if (TopBarUi* bar = TopBarUi::Instance()) {
                bar->AnimateXpGain();
            }
        },
        [pop] {
            if (pop != nullptr) {
                pop->Play2D();
            }
        });
}

}  // namespace rotfang
