#pragma once

#include "data/catalogues/rarity_type.hpp"
#include "engine/content/fields.hpp"
#include "toolkit/core/quill_behaviour.hpp"

#include <string>

namespace rotfang {

class BasePlayerProgressionMetadata;
class CanvasGroup;
class Image;
class Label;
class LootData;

/// What one gain of a chest is: coins, gems, or the cards of an item.
enum class DisplayType { Coins = 0, Gems = 1, Item = 2 };

/// One gain of a chest, in the order the show brings it out.
struct DisplayItem {
    DisplayType Type = DisplayType::Coins;
    int Amount = 0;
    const BasePlayerProgressionMetadata* Metadata = nullptr;
};

/// One tile of a summary of gains, a chest's or a mission's: the gain's picture on the background of its
/// rarity, and its amount.
class SummaryItem : public QuillBehaviour {
public:
    static void Describe(Fields<SummaryItem>& fields);

    /// The tile background of each rarity.
    static std::string BackgroundByRarity(RarityType rarity);

    /// Fills the tile from a chest's gain and fades it in; throws `std::out_of_range` for an unknown type.
    void Set(const DisplayItem& item);
    /// Fills the tile from a mission's loot at once.
    void Set(const LootData& loot);
    void SetData(int amount, const std::string& sprite);

    CanvasGroup* GetCanvasGroup() const { return _canvasGroup.Get(); }

private:
    Ref<CanvasGroup> _canvasGroup;
    Ref<Image> _image;
    Ref<Label> _counter;
    Ref<Image> _backgroundImage;
};

}  // namespace rotfang
