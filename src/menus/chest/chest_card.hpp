#pragma once

#include "data/catalogues/rarity_type.hpp"
#include "data/record/economy_types.hpp"
#include "engine/content/fields.hpp"
#include "engine/core/math.hpp"
#include "engine/core/routine.hpp"
#include "toolkit/core/quill_behaviour.hpp"

#include <memory>
#include <string>

namespace rotfang {

class BasePlayerProgressionMetadata;
class BasePlayerProgressionState;
class Image;
class Label;

/// A rarity's name as it is shown and sent: "Common", "Rare", "Epic" or "Legendary".
std::string RarityName(RarityType rarity);
/// A resource's name as it is shown and given as a spending reason: "Coins", "Gems", "Energy", "Chest".
std::string ResourceTypeName(ResourceType type);
/// The colour a rarity's name and frame are drawn in.
Color RarityColor(RarityType rarity);

/// The card that comes out of an opened chest: a pile of coins or gems with its balance, or an item in
/// its rarity's frame with its level and its cards towards the next one. It shows the copy of the item it
/// was given, never the stored one, so that the gain can be counted up from what the item was before.
class ChestCard : public QuillBehaviour {
public:
    static void Describe(Fields<ChestCard>& fields);

    ChestCard();
    ~ChestCard() override;

    /// Frame and icon sprites of each rarity and resource.
    static std::string FrameSprite(RarityType rarity);
    static std::string ResourceSprite(ResourceType type);
    static std::string ItemSprite(const BasePlayerProgressionMetadata& item);

    void DisplayResource(ResourceType type, int amount);
    void SetProfile(const BasePlayerProgressionMetadata& item, std::unique_ptr<BasePlayerProgressionState> state);
    /// Counts the balance shown from one amount to another.
    Routine AnimateResourceGain(int from, int to, float time);
    /// Counts the shown item's cards up by that many, filling its bar; a full bar reads as ready to level.
    Routine AnimateLevelProgress(int cards);

    const BasePlayerProgressionState* ShownState() const { return _state.get(); }
    int ShownAmount() const { return _shownAmount; }

private:
    void ShowCards(int cards);

    Ref<Image> _frame;
    Ref<Image> _icon;
    Ref<Label> _nameText;
    Ref<Label> _levelText;
    Ref<SceneObject> _progress;
    Ref<Image> _progressFill;
    Ref<Label> _progressText;
    Ref<Label> _balanceText;
    Ref<SceneObject> _balance;
    float _levelProgressTime = 0.6f;

    std::unique_ptr<BasePlayerProgressionState> _state;
    int _needed = 1;
    int _shownAmount = 0;
};

}  // namespace rotfang
