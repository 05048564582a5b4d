#pragma once

#include "data/catalogues/rarity_type.hpp"
#include "data/record/economy_types.hpp"
#include "engine/core/promise.hpp"
#include "toolkit/core/mono_singleton.hpp"

#include <map>
#include <optional>
#include <string>

namespace rotfang {

class Button;
class Image;
class Label;

/// Offers the coins or energy the player is missing for an action, for gems, and answers the asking
/// screen: true once converted, false when it cannot be, when gems are short, or when the offer is closed.
class ConvertController : public MonoSingleton<ConvertController> {
public:
    static void Describe(Fields<ConvertController>& fields);

    /// Raised after each conversion, with what was bought and how much.
    static Event<ResourceType, int>& ConvertedGemsToResource();
    /// Credits coins or energy and raises the event.
    static void AddCurrency(ResourceType type, int amount);
    /// The gem price of an amount at a rate of units per gem: the whole part of amount / rate, at least 1.
    static int GemsPrice(int amount, float unitsPerGem);

    Promise<bool> OpenConvert(ResourceType type, int amount);
    void Open();
    /// Hides the offer; an offer still open is answered false.
    void Close();
    void OnClickConvert();

    int Price() const { return _gemsPrice; }
    bool IsOpen() const;

protected:
    void InternalInit() override;
    void InternalOnDestroy() override {}

private:
    void Answer(bool converted);

    Ref<Button> _gemButton;
    Ref<Button> _exitButton;
    Ref<Image> _currencyIcon;
    std::map<ResourceType, std::string> _icons;
    std::map<ResourceType, float> _gemPerCurrency;
    Ref<Label> _currencyText;
    Ref<Label> _gemsText;

    int _amount = 0;
    int _gemsPrice = 0;
    ResourceType _type = ResourceType::Coins;
    std::optional<Promise<bool>> _promise;
};

/// Asks to confirm a premium purchase of coins or energy for gems, answering true once bought and false
/// when gems are short or it is closed. Nothing in the menus asks it yet.
class PremiumPurchaseConfirmPopup : public MonoSingleton<PremiumPurchaseConfirmPopup> {
public:
    static void Describe(Fields<PremiumPurchaseConfirmPopup>& fields);

    Promise<bool> Open(ResourceType type, int amount, RarityType rarity);
    void Close();
    void OnClickConvert();

protected:
    void InternalInit() override;
    void InternalOnDestroy() override {}

private:
    void Answer(bool bought);

    Ref<Button> _confirmButton;
    Ref<Button> _exitButton;
    Ref<Image> _premiumItemImage;
    Ref<Label> _amountText;
    Ref<Label> _gemsText;
    int _amount = 0;
    int _gemsPrice = 0;
    ResourceType _type = ResourceType::Coins;
    RarityType _rarityType = RarityType::Common;
    std::optional<Promise<bool>> _promise;
};

}  // namespace rotfang
