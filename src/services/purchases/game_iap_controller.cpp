/*
 * Turns the payouts of a bought product into coins, energy and gems on the player's record and
 * raises events about the outcome. `Listen` ties a store's two events to `GiveIapProduct` and
 * `HandleFailedIap`, and a purchase that credits nothing ends in the second as well. The listeners
 * and the current store sit in one shared object, so the static methods all work on the same
 * state. The authored catalogue is tested at load with the same parsing and rounding that
 * crediting uses.
 */
#include "services/purchases/game_iap_controller.hpp"

#include "data/record/player_state_controller.hpp"
#include "engine/content/content_error.hpp"
#include "engine/content/node.hpp"
#include "engine/core/log.hpp"
#include "engine/core/run_long.hpp"

#include <cmath>
#include <limits>

namespace rotfang {

namespace {

struct Purchases {
    Event<const StorePurchase&> success;
    Event<const StoreProduct&, const std::string&> fail;
    Event<const std::string&, PayoutSubType> credited;
    // Not owned: the pointer is set by `Listen` and must be let go through `StopListening` before
    // the store is destroyed.
    PurchaseStore* store = nullptr;
};

Purchases& Get() {
    return RunLong<Purchases>();
}

// The sizes are compared first because this form of `std::equal` takes no end for `b` and would
// read past a shorter one. The casts matter too: `std::tolower` is undefined for a negative
// `char`.
bool SameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

/// The whole part of a quantity, held within what the record can count.
int WholeAmount(double quantity) {
    // NaN would pass through the clamp below and make the cast to `int` undefined. Infinity counts
    // as nothing too, not as the maximum.
    if (!std::isfinite(quantity)) {
        return 0;
    }
    // Truncated and clamped as a double, since casting an out-of-range double is undefined: 2.9
    // gives 2, 0.99 and -3 give 0, and 3000000000 gives 2147483647.
    return static_cast<int>(
        std::clamp(std::trunc(quantity), 0.0, static_cast<double>(std::numeric_limits<int>::max())));
}

}  // namespace

Event<const StorePurchase&>& GameIAPController::ProductPurchaseSuccess() {
    return Get().success;
}

Event<const StoreProduct&, const std::string&>& GameIAPController::ProductPurchaseFail() {
    return Get().fail;
}

Event<const std::string&, PayoutSubType>& GameIAPController::PayoutCredited() {
    return Get().credited;
}

// The whole text has to match, with no trimming: "gEMS" is Gems, but "Gems " with a trailing space
// is none.
std::optional<PayoutSubType> GameIAPController::ParseSubType(std::string_view text) {
    if (SameLetters(text, "Gems")) {
        return PayoutSubType::Gems;
    }
    if (SameLetters(text, "Energy")) {
        return PayoutSubType::Energy;
    }
    if (SameLetters(text, "Coins")) {
        return PayoutSubType::Coins;
    }
    return std::nullopt;
}

// Each payout stands alone and one credited payout makes the purchase a success. With 100 Gems,
// 0.5 Coins and 5 of an unknown subtype, only the gems are credited, the unknown one is logged,
// and the result is true.
bool GameIAPController::GiveIapProduct(const StorePurchase& purchase) {
    PlayerState& record = PlayerStateController::GetState();
    int credited = 0;
    for (const ProductPayout& payout : purchase.product.payouts) {
        // The try sits inside the loop so that an exception from one payout does not cost the
        // player the ones after it.
        try {
            const std::optional<PayoutSubType> subtype = ParseSubType(payout.subtype);
            if (!subtype) {
                Log::Error("Failed to parse IAP subtype '{}'.", payout.subtype);
                continue;
            }
            const int amount = WholeAmount(payout.quantity);
            if (amount <= 0) {
                continue;
            }
            switch (*subtype) {
                case PayoutSubType::Coins:
                    record.SetCoins(SaturatingAdd(record.Coins(), amount));
                    break;
                case PayoutSubType::Energy:
                    record.SetEnergy(SaturatingAdd(record.Energy(), amount));
                    break;
                case PayoutSubType::Gems:
                    record.AddGems(amount, "IAP");
                    break;
            }
            // Counted before the event is raised: if a listener throws, the payout still counts
            // and the purchase is still saved.
            ++credited;
            PayoutCredited().Raise(purchase.product.id, *subtype);
        } catch (const std::exception& error) {
            Log::Error("Crediting a payout of '{}' failed: {}", purchase.product.id, error.what());
        }
    }
    // This path returns before the save and the success event, so listeners hear of a purchase as
    // either a success or a failure, not both.
    if (credited == 0) {
        Log::Error("The product '{}' paid out nothing", purchase.product.id);
        HandleFailedIap(purchase.product, std::string(NothingCredited));
        return false;
    }
    // A paid purchase must outlive a crash before the next save.
    PlayerStateController::Save(false);
    // Raised outside the try, so an exception from a listener reaches the caller, but only after
    // the save call has been made.
    ProductPurchaseSuccess().Raise(purchase);
    return true;
}

void GameIAPController::HandleFailedIap(const StoreProduct& product, const std::string& reason) {
    ProductPurchaseFail().Raise(product, reason);
}

std::string GameIAPController::ProblemOf(const StoreProduct& product) {
    for (const ProductPayout& payout : product.payouts) {
        if (ParseSubType(payout.subtype) && WholeAmount(payout.quantity) > 0) {
            return {};
        }
    }
    return fmt::format("the product '{}' pays out nothing: it needs a payout of Gems, Energy or Coins of at least 1",
                       product.id);
}

PurchaseStore* GameIAPController::Store() {
    return Get().store;
}

void GameIAPController::StopListening(PurchaseStore& store) {
    // Compared by address, so an older store that is let go late does not clear a newer one. The
    // handlers added to the store's events stay in place.
    if (Get().store == &store) {
        Get().store = nullptr;
    }
}

// Call it once for each store: every call adds another pair of handlers, and a second pair would
// credit each purchase twice.
void GameIAPController::Listen(PurchaseStore& store) {
    Get().store = &store;
    store.PurchaseCompleted.Add([](const StorePurchase& purchase) { GiveIapProduct(purchase); });
    store.PurchaseFailed.Add(
        [](const StoreProduct& product, const std::string& reason) { HandleFailedIap(product, reason); });
}

void StorePayoutEntry::Describe(Fields<StorePayoutEntry>& fields) {
    fields.Required("subtype", &StorePayoutEntry::subtype);
    fields.Required("quantity", &StorePayoutEntry::quantity);
}

void StoreProductEntry::Describe(Fields<StoreProductEntry>& fields) {
    fields.Required("id", &StoreProductEntry::id);
    fields.Required("title", &StoreProductEntry::title);
    fields.Required("price", &StoreProductEntry::price);
    // The one field that is not required; a product written without it keeps the default "USD".
    fields.Add("currency", &StoreProductEntry::currency);
    fields.Required("payouts", &StoreProductEntry::payouts);
}

StoreProduct StoreProductEntry::Product() const {
    StoreProduct product{.id = id, .title = title, .price = price, .currencyCode = currency};
    for (const StorePayoutEntry& payout : payouts) {
        // Subtype and quantity are passed on as written; they are parsed and rounded only when
        // tested or credited.
        product.payouts.push_back({payout.subtype, payout.quantity});
    }
    return product;
}

void StoreCatalogue::Describe(Fields<StoreCatalogue>& fields) {
    fields.Required("products", &StoreCatalogue::_products);
}

// Stops at the first product with a problem, so later ones show up only once it is mended. An
// empty list passes.
void StoreCatalogue::CheckLoaded(const Node& document) const {
    for (const StoreProductEntry& entry : _products) {
        const std::string problem = GameIAPController::ProblemOf(entry.Product());
        if (!problem.empty()) {
            throw FieldError(document, "products", problem);
        }
    }
}

std::vector<StoreProduct> StoreCatalogue::Products() const {
    std::vector<StoreProduct> products;
    products.reserve(_products.size());
    for (const StoreProductEntry& entry : _products) {
        products.push_back(entry.Product());
    }
    return products;
}

}  // namespace rotfang
