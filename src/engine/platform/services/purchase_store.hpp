#pragma once

#include "engine/core/event.hpp"

#include <optional>
#include <string>
#include <vector>

namespace rotfang {

/// One payout of a product: what it gives (its subtype text) and how much.
struct ProductPayout {
    std::string subtype;
    double quantity = 0;
};

/// A product as the store sells it.
struct StoreProduct {
    std::string id;
    std::string title;
    /// The price in the player's currency, and that currency's ISO code.
    double price = 0;
    std::string currencyCode;
    std::vector<ProductPayout> payouts;
};

/// What the store reports of a completed purchase.
struct StorePurchase {
    StoreProduct product;
    std::string transactionId;
};

/// The in-app purchase store. A purchase ends in `PurchaseCompleted` or `PurchaseFailed`, raised on the
/// main thread.
class PurchaseStore {
public:
    virtual ~PurchaseStore() = default;
    virtual const std::vector<StoreProduct>& Products() const = 0;
    /// Begins buying a product; an unknown id fails at once with "ProductUnavailable".
    virtual void Purchase(const std::string& productId) = 0;

    Event<const StorePurchase&> PurchaseCompleted;
    /// The product and the failure reason's name.
    Event<const StoreProduct&, const std::string&> PurchaseFailed;
};

/// The desktop's store: nothing is charged. A purchase waits for the person to confirm it (its screen says
/// so), and the confirmation approves it or fails it.
class SandboxPurchaseStore final : public PurchaseStore {
public:
    static constexpr std::string_view NothingCharged = "Sandbox store: nothing is charged.";

    explicit SandboxPurchaseStore(std::vector<StoreProduct> products) : _products(std::move(products)) {}

    const std::vector<StoreProduct>& Products() const override { return _products; }
    void Purchase(const std::string& productId) override;

    /// The product waiting for confirmation, if any.
    const StoreProduct* Pending() const;
    void Approve();
    /// Fails the waiting purchase with a reason's name, "UserCancelled" when the person declined.
    void Fail(const std::string& reason = "UserCancelled");

private:
    std::vector<StoreProduct> _products;
    std::optional<size_t> _pending;
    int _transactions = 0;
};

}  // namespace rotfang
