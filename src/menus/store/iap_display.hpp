#pragma once

#include "engine/content/fields.hpp"
#include "toolkit/core/mono_singleton.hpp"

#include <map>
#include <string>

namespace rotfang {

class Label;

/// What a bought product pays out, as the store's labels know it.
enum class PayoutLabel { Gems = 0, Energy = 1, Coins = 2 };

/// A button that buys one product of the in-app purchase store.
class IapButton : public QuillBehaviour {
public:
    static void Describe(Fields<IapButton>& fields);

    void Awake() override;
    void Buy();

    const std::string& ProductId() const { return _productId; }

private:
    std::string _productId;
};

/// Labels a real-money product's row with what the product pays out, read from the store's catalogue.
class GameIapDisplay : public QuillBehaviour {
public:
    static void Describe(Fields<GameIapDisplay>& fields);

    void Awake() override;

private:
    std::map<PayoutLabel, Ref<Label>> _payoutTexts;
    /// How a label words its amount, "{0}" standing for the number: a pack's second payout, shown as its
    /// subtitle, has to say what it counts.
    std::map<PayoutLabel, std::string> _payoutFormats;
    Ref<Label> _priceText;
};

/// Flies the icons of a credited purchase from its product's button to the top bar.
class MainMenuIAPCallbackListener : public MonoSingleton<MainMenuIAPCallbackListener> {
public:
    static void Describe(Fields<MainMenuIAPCallbackListener>& fields);

    void Start() override;
    void OnDestroyed() override;

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}
};

}  // namespace rotfang
