#pragma once

#include "engine/content/fields.hpp"
#include "engine/content/loaded_check.hpp"
#include "engine/core/event.hpp"
#include "engine/core/ref.hpp"
#include "engine/platform/services/purchase_store.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rotfang {

/// What a payout gives.
enum class PayoutSubType { Gems = 0, Energy = 1, Coins = 2 };

/// Credits bought products to the player's record, and tells analytics of purchases and failures.
class GameIAPController {
public:
    /// Raised when a product was credited and the record saved.
    static Event<const StorePurchase&>& ProductPurchaseSuccess();
    /// The product and the reason's name.
    static Event<const StoreProduct&, const std::string&>& ProductPurchaseFail();
    /// One payout was credited: for the menus, which fly its icons from the product's button.
    static Event<const std::string&, PayoutSubType>& PayoutCredited();

    /// The reason given when a product paid out nothing.
    static constexpr std::string_view NothingCredited = "NothingCredited";

    /// A payout's subtype text, in any letter case; none when it names no subtype.
    static std::optional<PayoutSubType> ParseSubType(std::string_view text);
    /// Credits every payout and saves the record, locally and to the cloud, so that a paid purchase is not
    /// lost when the game dies. When nothing could be credited it is reported as a failure instead.
    static bool GiveIapProduct(const StorePurchase& purchase);
    static void HandleFailedIap(const StoreProduct& product, const std::string& reason);
    /// Why a product could never be credited (no payout, or none of a known subtype and a quantity of at
    /// least 1); empty when it can.
    static std::string ProblemOf(const StoreProduct& product);

    /// Sends the store's answers here: completed purchases are credited, failures passed on. The store is
    /// the one the purchase buttons buy from until another is listened to or it is let go.
    static void Listen(PurchaseStore& store);
    static void StopListening(PurchaseStore& store);
    /// The store purchases go to; null when none is running.
    static PurchaseStore* Store();
};

/// One payout of an authored product.
struct StorePayoutEntry {
    static void Describe(Fields<StorePayoutEntry>& fields);
    std::string subtype;
    double quantity = 0;
};

/// One product of the authored catalogue.
struct StoreProductEntry {
    static void Describe(Fields<StoreProductEntry>& fields);
    StoreProduct Product() const;

    std::string id;
    std::string title;
    /// Kept as written: a price of 1.99 is reported as 1.99.
    double price = 0;
    std::string currency = "USD";
    std::vector<StorePayoutEntry> payouts;
};

/// The products the sandbox store sells, as authored. Loading refuses a product that could pay out nothing.
class StoreCatalogue final : public Object, public LoadedCheck {
public:
    static constexpr const char* AssetPath = "Store/Products";

    static void Describe(Fields<StoreCatalogue>& fields);
    void CheckLoaded(const Node& document) const override;

    std::vector<StoreProduct> Products() const;

private:
    std::vector<StoreProductEntry> _products;
};

}  // namespace rotfang
