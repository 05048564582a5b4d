#pragma once

#include "engine/content/fields.hpp"
#include "engine/platform/services/purchase_store.hpp"
#include "engine/scene/scene_object.hpp"
#include "toolkit/core/quill_behaviour.hpp"

#include <string>

namespace rotfang {

/// The sandbox store's confirmation screen: while a purchase waits, its panel shows the product and says
/// that nothing is charged; its buttons approve the purchase or fail it.
class SandboxStorePanel final : public QuillBehaviour {
public:
    static constexpr const char* ScreenPath = "Interface/Screens/SandboxStore";

    static void Describe(Fields<SandboxStorePanel>& fields);
    /// The store the panel confirms for; it must outlive the run's use of it.
    static void UseStore(SandboxPurchaseStore* store);

    void Update() override;
    void Approve();
    void Decline();

private:
    const StoreProduct* _shown = nullptr;
    bool _shownOnce = false;
};

}  // namespace rotfang
