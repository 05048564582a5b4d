#pragma once

#include "data/catalogues/rarity_type.hpp"
#include "data/record/economy_types.hpp"
#include "engine/core/math.hpp"
#include "toolkit/core/mono_singleton.hpp"

#include <string>

namespace rotfang {

class Button;
class CanvasGroup;
class ItemPurchase;
class Label;
class RectTransform;
class ScrollView;

/// Flies icons of a resource from an interface element to where it is kept: coins, gems and energy to
/// their counters on the top bar, chests to the store's tab. An empty sprite flies the resource's own icon;
/// a chest names the picture of its rarity.
void FlyToTopBar(ResourceType type, const SceneObject& from, int icons, const std::string& sprite = {});

/// The store tab: chests for gems, coins and energy for gems, and the packs of the sandbox store. Every
/// gem purchase checks the balance first, spends, credits, saves locally and to the cloud, and is
/// announced; too few gems show a hint that rises over the list and scrolls it to the gem packs.
class StoreController : public MonoSingleton<StoreController> {
public:
    static void Describe(Fields<StoreController>& fields);

    /// Raised after every gem purchase in the store, with what was bought and how much.
    static Event<ResourceType, int>& ConvertedGemsToResource();

    /// Shows the store (its tab selects itself) and hides the hint.
    void Open();
    void Close();

    /// Buys one chest for gems and shows it opening. False, showing the hint, when gems are short.
    bool ChestPremiumPurchase(RarityType type, int price);
    /// Buys a row's coins or energy for gems. False, showing the hint, when gems are short.
    bool PremiumPurchase(ItemPurchase& item);
    void ShowNotEnoughGems();

    bool IsHintShown() const;

    void OnEnabled() override;

protected:
    void InternalInit() override;
    void InternalOnDestroy() override {}

private:
    static Routine NotEnoughGems(Ref<StoreController> self);

    Ref<CanvasGroup> _notEnoughGemsCanvasGroup;
    Ref<RectTransform> _notEnoughGemsTransform;
    Vec2 _startPosition{0};
    float _notEnoughGemsAnimationTime = 0.5f;
    Vec2 _notEnoughGemsMovement{0, 250};
    Ref<ScrollView> _scrollRect;
    float _gemsScrollTarget = 0.3f;
};

/// A store row of chests of one rarity: an open button with the count while any are stored, else a buy
/// button with the gem price. It follows the record, so the count is never stale.
class ChestStoreItem : public QuillBehaviour {
public:
    static void Describe(Fields<ChestStoreItem>& fields);

    void Awake() override;
    void OnEnabled() override;
    void OnDestroyed() override;

    void Refresh();
    void OnClickedOpen();
    void OnClickedBuy();

    RarityType Type() const { return _type; }
    int GemCost() const { return _gemCost; }

private:
    RarityType _type = RarityType::Common;
    int _gemCost = 100;
    Ref<Button> _openButton;
    Ref<Button> _buyButton;
    Ref<Label> _costText;
    Ref<Label> _availableText;
};

/// A store row of coins or energy for gems.
class ItemPurchase : public QuillBehaviour {
public:
    static void Describe(Fields<ItemPurchase>& fields);

    void Awake() override;
    void OnClicked();

    ResourceType Type = ResourceType::Coins;
    int Amount = 0;
    int Gems = 0;

private:
    Ref<Label> _amountText;
    Ref<Label> _priceText;
    Ref<Button> _button;
};

}  // namespace rotfang
