/*
 * Fills one summary tile with a gain's picture, amount and rarity background. Both Set overloads
 * go through SetData, which writes the picture and counter and switches the tile on. The one for a
 * chest's gain then fades the tile in from transparent, while the one for loot leaves the alpha as
 * it is.
 */
#include "menus/chest/summary_item.hpp"

#include "data/catalogues/creative_access.hpp"
#include "data/catalogues/item_picture.hpp"
#include "data/catalogues/metadata_controller.hpp"
#include "data/catalogues/progression_item_metadata.hpp"
#include "data/catalogues/sprite_access.hpp"
#include "data/economy/loot_data.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"
#include "menus/chest/gain_visuals.hpp"
#include "menus/top_bar.hpp"
#include "toolkit/tweens/fast_tween.hpp"

#include <stdexcept>

namespace rotfang {

namespace {

constexpr float FadeInTime = 0.5f;

}  // namespace

void SummaryItem::Describe(Fields<SummaryItem>& fields) {
    fields.Required("canvasGroup", &SummaryItem::_canvasGroup);
    fields.Required("image", &SummaryItem::_image);
    fields.Required("counter", &SummaryItem::_counter);
    fields.Required("backgroundImage", &SummaryItem::_backgroundImage);
}

std::string SummaryItem::BackgroundByRarity(RarityType rarity) {
    return CreativeAccess::Instance().Background(rarity);
}

void SummaryItem::Set(const DisplayItem& item) {
    std::string sprite;
    switch (item.Type) {
        case DisplayType::Item:
            // Metadata is dereferenced for both picture and background, so an item without it is
            // refused before the tile changes. Coins and gems need none and leave the background
            // as it stands.
            if (item.Metadata == nullptr) {
                throw std::invalid_argument("An item's gain needs its item");
            }
            sprite = ItemPicture(*item.Metadata);
            _backgroundImage->SetSprite(BackgroundByRarity(item.Metadata->Rarity()));
            break;
        case DisplayType::Coins:
            sprite = SpriteAccess::Instance().CoinSprite();
            break;
        case DisplayType::Gems:
            sprite = SpriteAccess::Instance().GemsSprite();
            break;
        default:
            throw std::out_of_range(fmt::format("No summary for a gain of type {}", static_cast<int>(item.Type)));
    }
    SetData(item.Amount, sprite);
    // Alpha drops to zero at once, so the tile just switched on cannot show at full strength
    // before the tween's first step. The routine starts after SetData because the tile must be
    // active to run it.
    _canvasGroup->SetAlpha(0);
    CanvasGroup* group = _canvasGroup.Get();
    StartRoutine(FastTween::Tween(0.0f, 1.0f, FadeInTime, [group](float alpha) { group->SetAlpha(alpha); }));
}

void SummaryItem::Set(const LootData& loot) {
    // Cards of an item that no longer exists still show a tile, with the star of the kit.
    SetData(loot.Amount, loot.GetSprite().value_or(SpriteAccess::Instance().StarsSprite()));
    _backgroundImage->SetSprite(BackgroundByRarity(loot.GetRarityType()));
}

void SummaryItem::SetData(int amount, const std::string& sprite) {
    _image->SetSprite(sprite);
    _counter->SetText(fmt::format("x{}", FormatGrouped(amount)));
    GetSceneObject().SetActive(true);
}

}  // namespace rotfang
