/*
 * Shows or hides a confirmation screen to follow the purchase waiting in the sandbox store, and
 * passes the button presses back to that store. `UseStore` sets one shared pointer, which `Update`
 * polls and both button methods read; while it is null the panel hides and the buttons do nothing.
 */
#include "services/purchases/sandbox_store_panel.hpp"

#include "engine/core/run_long.hpp"
#include "engine/ui/label.hpp"

#include <fmt/format.h>

namespace rotfang {

namespace {

struct PanelStore {
    SandboxPurchaseStore* store = nullptr;
};

}  // namespace

void SandboxStorePanel::Describe(Fields<SandboxStorePanel>& fields) {
    fields.Method("Approve", &SandboxStorePanel::Approve);
    fields.Method("Decline", &SandboxStorePanel::Decline);
}

void SandboxStorePanel::UseStore(SandboxPurchaseStore* store) {
    RunLong<PanelStore>().store = store;
}

void SandboxStorePanel::Update() {
    const SandboxPurchaseStore* store = RunLong<PanelStore>().store;
    const StoreProduct* pending = store != nullptr ? store->Pending() : nullptr;
    // Work is done only on a change of pending product, compared by address. `_shown` starts out
    // null, so without `_shownOnce` a first frame with nothing pending would return here and leave
    // the screen as it was authored.
    if (pending == _shown && _shownOnce) {
        return;
    }
    _shown = pending;
    _shownOnce = true;
    if (SceneObject* shade = GetSceneObject().Find("Shade")) {
        shade->SetActive(pending != nullptr);
    }
    SceneObject* panel = GetSceneObject().Find("Panel");
    if (panel == nullptr) {
        return;
    }
    panel->SetActive(pending != nullptr);
    if (pending == nullptr) {
        return;
    }
    if (SceneObject* product = panel->Find("Product")) {
        if (Label* label = product->GetComponent<Label>()) {
            label->SetText(fmt::format("{}\n{:.2f} {}", pending->title, pending->price, pending->currencyCode));
        }
    }
}

void SandboxStorePanel::Approve() {
    if (SandboxPurchaseStore* store = RunLong<PanelStore>().store) {
        store->Approve();
    }
}

void SandboxStorePanel::Decline() {
    if (SandboxPurchaseStore* store = RunLong<PanelStore>().store) {
        store->Fail("UserCancelled");
    }
}

}  // namespace rotfang
