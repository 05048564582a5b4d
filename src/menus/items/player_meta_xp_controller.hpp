#pragma once

#include "data/catalogues/rarity_type.hpp"
#include "data/sound/audio_clip_fx_pack.hpp"
#include "toolkit/core/mono_singleton.hpp"

#include <map>
#include <optional>
#include <vector>

namespace rotfang {

class BasePlayerProgressionMetadata;
class FlyingResourcesUiEffect;
class ProfileInfoPopup;

/// Earns the player stars for every item upgraded in the menus' popups: the stars raise the player's
/// experience at once, and once the level-up show is closed they fly from the upgraded card to the top bar.
class PlayerMetaXpController : public MonoSingleton<PlayerMetaXpController> {
public:
    static void Describe(Fields<PlayerMetaXpController>& fields);

    /// Stars for an item that has just reached `level`: the level plus its rarity's base, less one.
    /// Survivors always count as Epic.
    static int StarsFor(MetaProgressionItemType type, RarityType rarity, int level,
                        const std::map<RarityType, int>& rarityBaseXp);

    void OnUpgraded(ProfileInfoPopup& popup, const BasePlayerProgressionMetadata& item);

protected:
    void InternalInit() override;
    void InternalOnDestroy() override {}

private:
    void PlayStars(Ref<ProfileInfoPopup> popup, int stars);

    std::optional<AudioClipFxPack> _starPopSfx;
    Ref<FlyingResourcesUiEffect> _starsFx;
    std::vector<Ref<ProfileInfoPopup>> _popups;
    std::map<RarityType, int> _rarityBaseXp = {
        {RarityType::Common, 0}, {RarityType::Rare, 3}, {RarityType::Epic, 6}, {RarityType::Legendary, 10}};
};

}  // namespace rotfang
