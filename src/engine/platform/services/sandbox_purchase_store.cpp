/*
 * Imitates a shop in memory: a purchase waits as a pending index into the product list until
 * Approve or Fail settles it, and results leave through events. Only one purchase waits at a time.
 */
#include "engine/platform/services/purchase_store.hpp"

#include <fmt/format.h>

#include <utility>

namespace rotfang {

void SandboxPurchaseStore::Purchase(const std::string& productId) {
    if (_pending) {
        PurchaseFailed.Raise(_products[*_pending], "ExistingPurchasePending");
        return;
    }
    for (size_t i = 0; i < _products.size(); ++i) {
        if (_products[i].id == productId) {
            _pending = i;
            return;
        }
    }
    PurchaseFailed.Raise(StoreProduct{.id = productId}, "ProductUnavailable");
}

const StoreProduct* SandboxPurchaseStore::Pending() const {
    return _pending ? &_products[*_pending] : nullptr;
}

void SandboxPurchaseStore::Approve() {
    if (!_pending) {
        return;
    }
    const size_t index = *_pending;
    // The slot is emptied before the event is raised, so a handler that starts another purchase
    // finds nothing pending.
    _pending.reset();
    PurchaseCompleted.Raise(StorePurchase{_products[index], fmt::format("sandbox-{}", ++_transactions)});
}

void SandboxPurchaseStore::Fail(const std::string& reason) {
    if (!_pending) {
        return;
    }
    const size_t index = *_pending;
    _pending.reset();
    PurchaseFailed.Raise(_products[index], reason);
}

}  // namespace rotfang
