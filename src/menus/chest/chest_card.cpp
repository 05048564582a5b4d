/*
 * Fills one reusable card with either a resource and its balance or an item with its level and
 * cards, and counts the shown numbers up. DisplayResource and SetProfile each switch off the
 * other's parts, so either may follow the other. Call one of them before its matching animation,
 * since the level count works on the state that SetProfile stored.
 */
#include "menus/chest/chest_card.hpp"

#include "data/catalogues/progression_item_metadata.hpp"
#include "data/record/progression_state.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"
#include "menus/top_bar.hpp"
#include "toolkit/tweens/fast_tween.hpp"

#include <algorithm>

namespace rotfang {

std::string RarityName(RarityType rarity) {
    switch (rarity) {
        case RarityType::Common:
            return "Common";
        case RarityType::Rare:
            return "Rare";
        case RarityType::Epic:
            return "Epic";
        case RarityType::Legendary:
            return "Legendary";
    }
    // Reached only by a value outside the four names. With no default label in the switch,
    // compilers can warn when a new rarity is left out.
    return "Common";
}

std::string ResourceTypeName(ResourceType type) {
    switch (type) {
        case ResourceType::Coins:
            return "Coins";
        case ResourceType::Gems:
            return "Gems";
        case ResourceType::Energy:
            return "Energy";
        case ResourceType::Chest:
            return "Chest";
    }
    return "Coins";
}

Color RarityColor(RarityType rarity) {
    switch (rarity) {
        case RarityType::Common:
            // The parse result is dereferenced at once, so each literal here must be a valid
            // colour.
            return *Color::FromHex("#9DB2CC");
        case RarityType::Rare:
            return *Color::FromHex("#2F9BFF");
        case RarityType::Epic:
            return *Color::FromHex("#B552FF");
        case RarityType::Legendary:
            return *Color::FromHex("#FF9A1F");
    }
    return Color::White;
}

// Both are defined here because the header only forward declares the state type, and destroying
// the unique_ptr needs the complete type.
ChestCard::ChestCard() = default;
ChestCard::~ChestCard() = default;

void ChestCard::Describe(Fields<ChestCard>& fields) {
    fields.Required("frame", &ChestCard::_frame);
    fields.Required("icon", &ChestCard::_icon);
    fields.Required("nameText", &ChestCard::_nameText);
    fields.Required("levelText", &ChestCard::_levelText);
    fields.Required("progress", &ChestCard::_progress);
    fields.Required("progressFill", &ChestCard::_progressFill);
    fields.Required("progressText", &ChestCard::_progressText);
    fields.Required("balanceText", &ChestCard::_balanceText);
    fields.Required("balance", &ChestCard::_balance);
    fields.Add("levelProgressTime", &ChestCard::_levelProgressTime);
}

std::string ChestCard::FrameSprite(RarityType rarity) {
    switch (rarity) {
        case RarityType::Common:
            return "Interface/Panels/RarityCommon.svg";
        case RarityType::Rare:
            return "Interface/Panels/RarityRare.svg";
        case RarityType::Epic:
            return "Interface/Panels/RarityEpic.svg";
        case RarityType::Legendary:
            return "Interface/Panels/RarityLegendary.svg";
    }
    return "Interface/Panels/RarityCommon.svg";
}

std::string ChestCard::ResourceSprite(ResourceType type) {
    switch (type) {
        case ResourceType::Gems:
            return "Interface/Icons/Gem.svg";
        case ResourceType::Energy:
            return "Interface/Icons/Energy.svg";
        case ResourceType::Chest:
            return "Interface/Icons/Chest.svg";
        // Coins leave the switch and share the final return with unknown values.
        case ResourceType::Coins:
            break;
    }
    return "Interface/Icons/Coin.svg";
}

std::string ChestCard::ItemSprite(const BasePlayerProgressionMetadata& item) {
    return item.Type() == MetaProgressionItemType::Weapon ? "Interface/Icons/Fire.svg" : "Interface/Icons/Heart.svg";
}

void ChestCard::DisplayResource(ResourceType type, int amount) {
    // Dropping the item's state makes ShownState null and turns AnimateLevelProgress into a no-op
    // while a resource is shown.
    _state.reset();
    _frame->SetSprite(FrameSprite(type == ResourceType::Coins ? RarityType::Common : RarityType::Rare));
    _icon->SetSprite(ResourceSprite(type));
    _nameText->SetText(type == ResourceType::Gems ? "Gems" : "Coins");
    _levelText->GetSceneObject().SetActive(false);
    _progress->SetActive(false);
    _balance->SetActive(true);
    _shownAmount = amount;
    _balanceText->SetText(FormatGrouped(amount));
}

void ChestCard::SetProfile(const BasePlayerProgressionMetadata& item,
                           std::unique_ptr<BasePlayerProgressionState> state) {
    _state = std::move(state);
    _frame->SetSprite(FrameSprite(item.Rarity()));
    _icon->SetSprite(ItemSprite(item));
    _nameText->SetText(item.DisplayName());
    _balance->SetActive(false);
    _levelText->GetSceneObject().SetActive(true);
    _progress->SetActive(true);
    // Read from the member, as the parameter has been moved from. A null state shows level 1 with
    // 0 cards.
    const int level = _state != nullptr ? _state->Xp().Level : 0;
    _levelText->SetText(fmt::format("Level {}", std::max(level, 1)));
    // Kept at 1 or more because ShowCards divides by it; a state with no figure for the next level
    // also counts as 1.
    _needed = _state != nullptr ? std::max(1, _state->GetXpForNextLevel().value_or(1)) : 1;
    ShowCards(_state != nullptr ? _state->Xp().Xp : 0);
}

void ChestCard::ShowCards(int cards) {
    _shownAmount = cards;
    // With 5 cards of 20 needed the fill is 0.25 and the text "5/20". The count is not capped, so
    // 25 cards read "25/20".
    _progressFill->SetFillAmount(static_cast<float>(cards) / static_cast<float>(_needed));
    _progressText->SetText(fmt::format("{}/{}", cards, _needed));
}

Routine ChestCard::AnimateResourceGain(int from, int to, float time) {
    // The callback keeps a plain pointer to this card, which must outlive the tween.
    return FastTween::Tween(from, to, time, [this](int value) {
        _shownAmount = value;
        _balanceText->SetText(FormatGrouped(value));
    });
}

Routine ChestCard::AnimateLevelProgress(int cards) {
    if (_state == nullptr || cards <= 0) {
        co_return;
    }
    // Only the copy counts up: the record already holds the cards.
    const int from = _state->Xp().Xp;
    // The copy gets its final total before the count starts: with 3 cards and a gain of 5,
    // ShownState holds 8 while the bar still runs from 3 to 8.
    _state->Xp().Xp = from + cards;
    co_yield FastTween::Tween(from, from + cards, _levelProgressTime, [this](int value) { ShowCards(value); });
    // Leaves the exact total on show, whatever value the tween passed last.
    ShowCards(from + cards);
}

}  // namespace rotfang
