/*
 * Ties the store's real-money rows to the purchase store: a button starts a purchase, a display
 * fills its labels from the catalogue, and a listener flies icons once a payout is credited. The
 * product id on the button links them, since the display reads it from a child button and the
 * listener searches the scene for it. Labels are written once, in Awake, so the purchase store
 * must have its products by then. No balance is changed here.
 */
#include "menus/store/iap_display.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "menus/store/store_controller.hpp"
#include "menus/top_bar.hpp"
#include "services/purchases/game_iap_controller.hpp"

#include <fmt/args.h>

#include <cmath>

namespace rotfang {

namespace {

constexpr int IconsPerPayout = 5;

// Null means either that no store runs or that the id isn't in its catalogue;
// GameIapDisplay::Awake asks for the store again to tell the two apart.
const StoreProduct* FindProduct(const std::string& id) {
    const PurchaseStore* store = GameIAPController::Store();
    if (store == nullptr) {
        return nullptr;
    }
    for (const StoreProduct& product : store->Products()) {
        if (product.id == id) {
            return &product;
        }
    }
    return nullptr;
}

// Hidden buttons are passed over so that icons start from a row on screen. If several visible
// buttons sell the product, the first one found is used.
IapButton* FindButton(const Scene& scene, const std::string& productId) {
    for (IapButton* button : scene.FindAll<IapButton>()) {
        if (button->ProductId() == productId && button->GetSceneObject().ActiveInHierarchy()) {
            return button;
        }
    }
    return nullptr;
}

}  // namespace

void IapButton::Describe(Fields<IapButton>& fields) {
    fields.Required("productId", &IapButton::_productId);
}

void IapButton::Awake() {
    if (Button* button = GetComponent<Button>()) {
        button->Clicked.Add(this, &IapButton::Buy);
    }
}

void IapButton::Buy() {
    if (PurchaseStore* store = GameIAPController::Store()) {
        store->Purchase(_productId);
    } else {
        Log::Warning("No store runs: '{}' can't be bought", _productId);
    }
}

void GameIapDisplay::Describe(Fields<GameIapDisplay>& fields) {
    fields.Required("payoutTexts", &GameIapDisplay::_payoutTexts);
    fields.Add("payoutFormats", &GameIapDisplay::_payoutFormats);
    fields.Add("priceText", &GameIapDisplay::_priceText);
}

void GameIapDisplay::Awake() {
    const IapButton* button = GetSceneObject().GetComponentInChildren<IapButton>(true);
    if (button == nullptr) {
        Log::Error("GameIapDisplay can't find IAP button in children.");
        return;
    }
    const StoreProduct* product = FindProduct(button->ProductId());
    if (product == nullptr) {
        // Without a running store (a picture of the screen) the labels stay as authored.
        if (GameIAPController::Store() != nullptr) {
            Log::Error("Product is null '{}'", button->ProductId());
        }
        return;
    }
    if (Label* price = _priceText.Get()) {
        price->SetText(fmt::format("{:.2f} {}", product->price, product->currencyCode));
    }
    // Each payout stands alone: one with an unknown subtype or no label is logged and skipped, and
    // the rest are still written.
    for (const ProductPayout& payout : product->payouts) {
        const std::optional<PayoutSubType> subtype = GameIAPController::ParseSubType(payout.subtype);
        if (!subtype) {
            Log::Error("Failed to parse subtype '{}'", payout.subtype);
            continue;
        }
        // The cast carries the bare number across, so PayoutSubType has to number its values as
        // PayoutLabel does: Gems 0, Energy 1, Coins 2.
        const auto label = _payoutTexts.find(static_cast<PayoutLabel>(*subtype));
        if (label == _payoutTexts.end() || !label->second) {
            Log::Warning("No payout text for '{}'", payout.subtype);
            continue;
        }
        std::string amount = FormatGrouped(static_cast<long long>(std::trunc(payout.quantity)));
        if (const auto format = _payoutFormats.find(label->first); format != _payoutFormats.end()) {
            // The pattern is authored data, so it is formatted at run time. The number goes in as
            // finished text: 500 with "{0} energy" becomes "500 energy", and a numeric specifier
            // in the pattern would throw.
            fmt::dynamic_format_arg_store<fmt::format_context> arguments;
            arguments.push_back(amount);
            amount = fmt::vformat(format->second, arguments);
        }
        label->second->SetText(amount);
    }
}

void MainMenuIAPCallbackListener::Describe(Fields<MainMenuIAPCallbackListener>& fields) {
    fields.Inherit<MonoSingleton<MainMenuIAPCallbackListener>>();
}

void MainMenuIAPCallbackListener::Start() {
    // The handler captures a bare this, so OnDestroyed has to remove it; a later credit would
    // otherwise call into a destroyed listener.
    GameIAPController::PayoutCredited().Add(this, [this](const std::string& productId, PayoutSubType subtype) {
        const IapButton* button = FindButton(*GetSceneObject().GetScene(), productId);
        if (button == nullptr) {
            return;
        }
        // Any subtype other than gems or energy flies as coins.
        const ResourceType type = subtype == PayoutSubType::Gems     ? ResourceType::Gems
                                  : subtype == PayoutSubType::Energy ? ResourceType::Energy
                                                                     : ResourceType::Coins;
        FlyToTopBar(type, button->GetSceneObject(), IconsPerPayout);
    });
}

void MainMenuIAPCallbackListener::OnDestroyed() {
    GameIAPController::PayoutCredited().RemoveOwner(this);
}

}  // namespace rotfang
