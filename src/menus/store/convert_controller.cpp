/*
 * Trades gems for coins or energy in two popups, each of which answers the screen that asked
 * through a promise. Opening one settles its earlier promise as false and stores a new one; the
 * confirming button then pays, credits, saves and answers true, while closing answers false. A
 * promise is dropped as soon as it is settled, so the close that ends a successful purchase can't
 * change its answer. The conversion works out its price from the amount, whereas the premium popup
 * charges an authored one.
 */
#include "menus/store/convert_controller.hpp"

#include "data/economy/energy_controller.hpp"
#include "data/record/player_state_controller.hpp"
#include "engine/core/run_long.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"
#include "menus/chest/gain_visuals.hpp"
#include "menus/main_ui_manager.hpp"
#include "menus/store/store_controller.hpp"
#include "menus/top_bar.hpp"
#include "services/analytics/game_signals.hpp"
#include "toolkit/core/safe_invoke.hpp"

#include <algorithm>
#include <cmath>

namespace rotfang {

namespace {

struct ConvertEvents {
    Event<ResourceType, int> converted;
};

/// Settles a popup's pending answer once; later answers change nothing.
void AnswerOnce(std::optional<Promise<bool>>& pending, bool answer) {
    if (!pending) {
        return;
    }
    // The member is emptied before Resolve runs, so anything Resolve sets off may open the popup
    // again without its new promise being cleared here.
    Promise<bool> promise = *pending;
    pending.reset();
    if (promise.IsPending()) {
        promise.Resolve(answer);
    }
}

/// Takes the gems for a resource; without enough, opens the store instead and takes nothing.
bool PayGems(int price, ResourceType type) {
    PlayerState& record = PlayerStateController::GetState();
    // A balance equal to the price is enough: with 20 gems a price of 20 is paid, while 21 opens
    // the store.
    if (record.Gems() < price) {
        if (StoreController* store = StoreController::Instance()) {
            store->Open();
        }
        return false;
    }
    record.RemoveGems(price, ResourceTypeName(type));
    return true;
}

}  // namespace

void ConvertController::Describe(Fields<ConvertController>& fields) {
    fields.Inherit<MonoSingleton<ConvertController>>();
    fields.Required("gemButton", &ConvertController::_gemButton);
    fields.Required("exitButton", &ConvertController::_exitButton);
    fields.Required("currencyIcon", &ConvertController::_currencyIcon);
    fields.Required("icons", &ConvertController::_icons);
    fields.Required("gemPerCurrency", &ConvertController::_gemPerCurrency);
    fields.Required("currencyText", &ConvertController::_currencyText);
    fields.Required("gemsText", &ConvertController::_gemsText);
    fields.Method("Close", &ConvertController::Close);
}

// The event is kept in RunLong storage and not in the popup, so listeners can subscribe without a
// popup instance.
Event<ResourceType, int>& ConvertController::ConvertedGemsToResource() {
    return RunLong<ConvertEvents>().converted;
}

void ConvertController::InternalInit() {
    _gemButton->Clicked.Add(this, &ConvertController::OnClickConvert);
    _exitButton->Clicked.Add(this, &ConvertController::Close);
}

// At 100 units per gem, 250 units give 2.5 and cost 2 gems, while 40 give 0.4, which is raised to
// 1 before truncating. The rate must be above zero; OpenConvert checks that before it calls.
int ConvertController::GemsPrice(int amount, float unitsPerGem) {
    // Kept as the economy has it: the quotient is truncated, so a partial gem's worth comes free.
    return static_cast<int>(std::trunc(std::max(1.0, static_cast<double>(amount) / unitsPerGem)));
}

bool ConvertController::IsOpen() const {
    return GetSceneObject().ActiveSelf();
}

Promise<bool> ConvertController::OpenConvert(ResourceType type, int amount) {
    // A new offer settles the old one, so no asking screen waits for ever.
    Answer(false);
    Promise<bool> promise;
    // Stored before the checks, because a refusal below settles it through Answer: the caller then
    // receives a promise that is already false, and no offer is shown.
    _promise = promise;
    const auto icon = _icons.find(type);
    const auto rate = _gemPerCurrency.find(type);
    if (icon == _icons.end() || rate == _gemPerCurrency.end() || rate->second <= 0 || amount <= 0) {
        Answer(false);
        return promise;
    }
    _type = type;
    _amount = amount;
    _currencyIcon->SetSprite(icon->second);
    // The map's value counts units per gem, so a higher figure makes a cheaper offer: 500 coins
    // cost 5 gems at 100 and 2 gems at 250.
    _gemsPrice = GemsPrice(amount, rate->second);
    _currencyText->SetText(FormatGrouped(amount));
    _gemsText->SetText(FormatGrouped(_gemsPrice));
    Open();
    return promise;
}

// Only shows the popup. Price, amount and promise are set by OpenConvert, so an offer has to start
// there.
void ConvertController::Open() {
    if (TabScreen* screen = GetComponent<TabScreen>()) {
        screen->Open();
    } else {
        GetSceneObject().SetActive(true);
    }
}

void ConvertController::Close() {
    Answer(false);
    if (TabScreen* screen = GetComponent<TabScreen>()) {
        screen->Close();
    } else {
        GetSceneObject().SetActive(false);
    }
}

void ConvertController::Answer(bool converted) {
    AnswerOnce(_promise, converted);
}

// The credit and the save come before the answer, so a screen that reacts to true finds the
// conversion done. Answer(true) must also precede Close, which would otherwise settle the promise
// as false.
void ConvertController::OnClickConvert() {
    if (!PayGems(_gemsPrice, _type)) {
        Close();
        return;
    }
    AddCurrency(_type, _amount);
    PlayerStateController::Save(false);
    Answer(true);
    Close();
}

// Saving is left to the caller, as OnClickConvert does right after this call.
void ConvertController::AddCurrency(ResourceType type, int amount) {
    PlayerState& record = PlayerStateController::GetState();
    if (type == ResourceType::Coins) {
        record.SetCoins(SaturatingAdd(record.Coins(), amount));
    } else if (type == ResourceType::Energy) {
        EnergyController::AddEnergy(amount);
    }
    ConvertedGemsToResource().Raise(type, amount);
    SafeInvoke(GameSignals::ConvertedGemsToResource(), type, amount);
}

void PremiumPurchaseConfirmPopup::Describe(Fields<PremiumPurchaseConfirmPopup>& fields) {
    fields.Inherit<MonoSingleton<PremiumPurchaseConfirmPopup>>();
    fields.Required("confirmButton", &PremiumPurchaseConfirmPopup::_confirmButton);
    fields.Required("exitButton", &PremiumPurchaseConfirmPopup::_exitButton);
    fields.Add("premiumItemImage", &PremiumPurchaseConfirmPopup::_premiumItemImage);
    fields.Add("amountText", &PremiumPurchaseConfirmPopup::_amountText);
    fields.Required("gemsText", &PremiumPurchaseConfirmPopup::_gemsText);
    fields.Add("gemsPrice", &PremiumPurchaseConfirmPopup::_gemsPrice);
}

void PremiumPurchaseConfirmPopup::InternalInit() {
    _confirmButton->Clicked.Add(this, &PremiumPurchaseConfirmPopup::OnClickConvert);
    _exitButton->Clicked.Add(this, &PremiumPurchaseConfirmPopup::Close);
}

// Type and amount come from the caller, but the price shown and charged is the authored gemsPrice,
// whatever the amount.
Promise<bool> PremiumPurchaseConfirmPopup::Open(ResourceType type, int amount, RarityType rarity) {
    Answer(false);
    Promise<bool> promise;
    _promise = promise;
    GetSceneObject().SetActive(true);
    _type = type;
    _amount = amount;
    _rarityType = rarity;
    _gemsText->SetText(FormatGrouped(_gemsPrice));
    return promise;
}

void PremiumPurchaseConfirmPopup::Close() {
    Answer(false);
    GetSceneObject().SetActive(false);
}

void PremiumPurchaseConfirmPopup::Answer(bool bought) {
    AnswerOnce(_promise, bought);
}

void PremiumPurchaseConfirmPopup::OnClickConvert() {
    if (!PayGems(_gemsPrice, _type)) {
        Close();
        return;
    }
    PlayerState& record = PlayerStateController::GetState();
    // Unlike a conversion, this crediting tells nobody.
    if (_type == ResourceType::Coins) {
        record.SetCoins(SaturatingAdd(record.Coins(), _amount));
    } else if (_type == ResourceType::Energy) {
        // Energy is written straight to the record here, whereas a conversion goes through
        // EnergyController.
        record.SetEnergy(SaturatingAdd(record.Energy(), _amount));
    }
    PlayerStateController::Save(false);
    Answer(true);
    Close();
}

}  // namespace rotfang
