/*
 * Sells chests, coins and energy for gems. A row's click hands its price and goods to the
 * controller, which checks the balance, takes the gems, credits the record, saves, and then
 * announces the purchase on its own event and on the game signal. When gems are short the record
 * stays untouched and a hint routine runs instead. Chest rows redraw from the record as chests
 * arrive, while coin and energy rows write their labels once.
 */
#include "menus/store/store_controller.hpp"

#include "data/catalogues/sprite_access.hpp"
#include "data/economy/chest_meta_controller.hpp"
#include "data/economy/energy_controller.hpp"
#include "data/record/player_state_controller.hpp"
#include "engine/content/content_error.hpp"
#include "engine/core/run_long.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_view.hpp"
#include "menus/chest/chest_open_animator.hpp"
#include "menus/chest/gain_visuals.hpp"
#include "menus/flying_resources.hpp"
#include "menus/main_ui_manager.hpp"
#include "menus/navigation_bar.hpp"
#include "menus/top_bar.hpp"
#include "services/analytics/game_signals.hpp"
#include "toolkit/core/safe_invoke.hpp"
#include "toolkit/tweens/fast_tween.hpp"

#include <algorithm>

namespace rotfang {

namespace {

constexpr int CoinIcons = 5;
constexpr int MaxEnergyIcons = 10;

struct StoreEvents {
    Event<ResourceType, int> converted;
};

/// A field a store row must give, and give a value that pays out something: a row that takes gems and
/// gives nothing is refused when its file is loaded.
template <typename T, typename V>
class PayingField final : public FieldBase {
public:
    // The check and the message are kept as plain pointers, so both must outlive the field; the
    // captureless lambdas and string literals passed by ItemPurchase::Describe do.
    PayingField(std::string name, V T::* member, bool (*pays)(V), const char* problem)
        : FieldBase(std::move(name), true), _member(member), _pays(pays), _problem(problem) {}

    void Read(void* object, const Node& value, ReadContext& context) const override {
        // The value is read into a local first, so a refused one never reaches the object, and the
        // error carries the mark of the offending value.
        V read{};
        ReadValue(value, read, context);
        if (!_pays(read)) {
            throw ContentError(value.GetMark(), _problem);
        }
        static_cast<T*>(object)->*_member = read;
    }
    Node Write(const void* object, WriteContext& context) const override {
        return WriteValue<V>(static_cast<const T*>(object)->*_member, context);
    }
    void Copy(const void* from, void* to, CopyContext&) const override {
        static_cast<T*>(to)->*_member = static_cast<const T*>(from)->*_member;
    }

private:
    V T::* _member;
    bool (*_pays)(V);
    const char* _problem;
};

/// The icon a resource flies with; a chest has none of its own, and its caller names its rarity's.
std::string OwnIcon(ResourceType type) {
    const SpriteAccess& sprites = SpriteAccess::Instance();
    switch (type) {
        case ResourceType::Coins:
            return sprites.CoinSprite();
        case ResourceType::Gems:
            return sprites.GemsSprite();
        case ResourceType::Energy:
            return sprites.EnergySprite();
        case ResourceType::Chest:
            break;
    }
    return {};
}

}  // namespace

void FlyToTopBar(ResourceType type, const SceneObject& from, int icons, const std::string& sprite) {
    FlyingResourcesUiEffect* effect = FlyingResourcesUiEffect::Instance();
    TopBarUi* bar = TopBarUi::Instance();
    // Flying icons are decoration: without the effect or the bar the call does nothing, and a
    // purchase that made it carries on.
    if (effect == nullptr || bar == nullptr || icons <= 0) {
        return;
    }
    const std::string icon = sprite.empty() ? OwnIcon(type) : sprite;
    switch (type) {
        case ResourceType::Coins:
            effect->Play(icon, InterfacePosition(from), bar->CoinsAnimationTarget(), icons);
            return;
        case ResourceType::Gems:
            effect->Play(icon, InterfacePosition(from), bar->GemsAnimationTarget(), icons);
            return;
        case ResourceType::Energy:
            effect->Play(icon, InterfacePosition(from), bar->EnergyAnimationTarget(), icons);
            return;
        case ResourceType::Chest:
            if (NavigationBar* navigation = NavigationBar::Instance()) {
                effect->Play(icon, InterfacePosition(from), navigation->ChestAnimationTarget(), icons);
            }
            return;
    }
}

void StoreController::Describe(Fields<StoreController>& fields) {
    fields.Inherit<MonoSingleton<StoreController>>();
    fields.Required("notEnoughGemsCanvasGroup", &StoreController::_notEnoughGemsCanvasGroup);
    fields.Add("notEnoughGemsAnimationTime", &StoreController::_notEnoughGemsAnimationTime);
    fields.Add("notEnoughGemsMovement", &StoreController::_notEnoughGemsMovement);
    fields.Add("scrollRect", &StoreController::_scrollRect);
    fields.Add("gemsScrollTarget", &StoreController::_gemsScrollTarget);
}

Event<ResourceType, int>& StoreController::ConvertedGemsToResource() {
    return RunLong<StoreEvents>().converted;
}

void StoreController::InternalInit() {
    _notEnoughGemsTransform = _notEnoughGemsCanvasGroup->GetComponent<RectTransform>();
    if (RectTransform* hint = _notEnoughGemsTransform.Get()) {
        // The authored position is remembered once, so each hint starts from the same place even
        // if the one before was stopped halfway up.
        _startPosition = hint->AnchoredPosition();
    }
}

void StoreController::OnEnabled() {
    // Opening by any road (the tab, the top bar's plus, a failed spend) hides a hint left over.
    StopAllRoutines();
    _notEnoughGemsCanvasGroup->GetSceneObject().SetActive(false);
}

// Repeats the clean-up of OnEnabled for a store that is already showing and so isn't enabled anew.
void StoreController::Open() {
    StopAllRoutines();
    if (TabScreen* screen = GetComponent<TabScreen>()) {
        screen->Open();
    } else {
        GetSceneObject().SetActive(true);
    }
    _notEnoughGemsCanvasGroup->GetSceneObject().SetActive(false);
}

void StoreController::Close() {
    if (TabScreen* screen = GetComponent<TabScreen>()) {
        screen->Close();
    } else {
        GetSceneObject().SetActive(false);
    }
}

// Stays true from the first, still transparent frame until the fade-out has ended, because the
// routine switches the object off last.
bool StoreController::IsHintShown() const {
    return _notEnoughGemsCanvasGroup->GetSceneObject().ActiveSelf();
}

bool StoreController::ChestPremiumPurchase(RarityType type, int price) {
    // While another chest is being shown the purchase is refused without a hint, and no gems are
    // taken.
    if (ChestOpenAnimator::IsShowing()) {
        return false;
    }
    PlayerState& record = PlayerStateController::GetState();
    if (record.Gems() < price) {
        ShowNotEnoughGems();
        return false;
    }
    record.RemoveGems(price, fmt::format("{} chest", RarityName(type)));
    record.AddChest(type, 1);
    // Payment and chest are saved together before the opening is tried. If TryOpenChest returns
    // nothing, only the animation is skipped: the purchase is still announced and reported as
    // true.
    PlayerStateController::Save(false);
    if (std::optional<ChestOpenResult> opened = ChestMetaController::TryOpenChest(type)) {
        ChestOpenAnimator::PlaySequence(*opened);
    }
    ConvertedGemsToResource().Raise(ResourceType::Chest, 1);
    SafeInvoke(GameSignals::ConvertedGemsToResource(), ResourceType::Chest, 1);
    return true;
}

bool StoreController::PremiumPurchase(ItemPurchase& item) {
    PlayerState& record = PlayerStateController::GetState();
    if (record.Gems() < item.Gems) {
        ShowNotEnoughGems();
        return false;
    }
    record.RemoveGems(item.Gems, ResourceTypeName(item.Type));
    if (item.Type == ResourceType::Energy) {
        // Energy flies one icon per unit up to the cap, so 6 units send 6 icons and 50 send 10.
        // Coins send five whatever the amount.
        FlyToTopBar(ResourceType::Energy, item.GetSceneObject(), std::min(item.Amount, MaxEnergyIcons));
        record.SetEnergy(SaturatingAdd(record.Energy(), item.Amount));
    } else if (item.Type == ResourceType::Coins) {
        record.SetCoins(SaturatingAdd(record.Coins(), item.Amount));
        FlyToTopBar(ResourceType::Coins, item.GetSceneObject(), CoinIcons);
    }
    // Saved after both the spending and the credit, so that one save covers the two changes, and
    // before listeners hear of the purchase.
    PlayerStateController::Save(false);
    ConvertedGemsToResource().Raise(item.Type, item.Amount);
    SafeInvoke(GameSignals::ConvertedGemsToResource(), item.Type, item.Amount);
    return true;
}

void StoreController::ShowNotEnoughGems() {
    // Stopping first makes a repeated click restart the hint; otherwise two routines would move
    // and fade the same object at once. A store that isn't visible starts none.
    StopAllRoutines();
    if (!GetSceneObject().ActiveInHierarchy()) {
        return;
    }
    StartRoutine(NotEnoughGems(*this));
}

// With the default time of 0.5 the hint rises and fades in for 0.5 seconds, holds for 1 and fades
// out for 0.5, about 2 seconds in all. The settings are read once at the start, so a change made
// meanwhile applies to the next hint.
Routine StoreController::NotEnoughGems(Ref<StoreController> self) {
    CanvasGroup* hint = self->_notEnoughGemsCanvasGroup.Get();
    RectTransform* rect = self->_notEnoughGemsTransform.Get();
    const float time = self->_notEnoughGemsAnimationTime;
    const Vec2 start = self->_startPosition;
    const Vec2 end = start + self->_notEnoughGemsMovement;
    hint->GetSceneObject().SetActive(true);
    if (rect != nullptr) {
        rect->SetAnchoredPosition(start);
    }
    hint->SetAlpha(0);
    if (ScrollView* scroll = self->_scrollRect.Get()) {
        // Started as a routine of its own and not awaited, so the list scrolls while the hint
        // rises. It belongs to the controller too, so StopAllRoutines ends it along with the hint.
        self->StartRoutine(FastTween::Tween(
            scroll->VerticalPosition(), self->_gemsScrollTarget, time,
            [scroll](float position) { scroll->SetVerticalPosition(position); }, EaseType::easeInOutSine));
    }
    co_yield FastTween::Tween(0.0f, 1.0f, time, [hint, rect, start, end](float t) {
        if (rect != nullptr) {
            // Clamping keeps the hint between its two ends. With the default movement of 250, t =
            // 0.5 puts it 125 above the start.
            rect->SetAnchoredPosition(start + (end - start) * std::clamp(t, 0.0f, 1.0f));
        }
        hint->SetAlpha(t);
    });
    co_yield Seconds{2 * time};
    // Only the alpha goes back; the hint stays at its raised position until the next run resets
    // it.
    co_yield FastTween::Tween(1.0f, 0.0f, time, [hint](float alpha) { hint->SetAlpha(alpha); });
    hint->GetSceneObject().SetActive(false);
}

void ChestStoreItem::Describe(Fields<ChestStoreItem>& fields) {
    fields.Required("type", &ChestStoreItem::_type);
    fields.Bounded("gemCost", &ChestStoreItem::_gemCost, 1, 1000000);
    fields.Required("openButton", &ChestStoreItem::_openButton);
    fields.Required("buyButton", &ChestStoreItem::_buyButton);
    fields.Required("costText", &ChestStoreItem::_costText);
    fields.Required("availableText", &ChestStoreItem::_availableText);
}

void ChestStoreItem::Awake() {
    _openButton->Clicked.Add(this, &ChestStoreItem::OnClickedOpen);
    _buyButton->Clicked.Add(this, &ChestStoreItem::OnClickedBuy);
    // A chest that arrives from anywhere (a mission, the daily bonus, a purchase) shows in the count.
    PlayerStateController::GetState().ReceivedChest.Add(this, &ChestStoreItem::Refresh);
    Refresh();
}

// ReceivedChest tells of arrivals only; redrawing whenever the row is shown also picks up a count
// that changed in another way.
void ChestStoreItem::OnEnabled() {
    Refresh();
}

void ChestStoreItem::OnDestroyed() {
    PlayerStateController::GetState().ReceivedChest.RemoveOwner(this);
}

void ChestStoreItem::Refresh() {
    const int stored = PlayerStateController::GetState().GetChestAmount(_type);
    // The two conditions are opposites, so exactly one button is active, and only the label that
    // goes with it is written. Three stored chests show the open button and "x3"; none shows the
    // price.
    _openButton->GetSceneObject().SetActive(stored > 0);
    _buyButton->GetSceneObject().SetActive(stored <= 0);
    if (stored > 0) {
        _availableText->SetText(fmt::format("x{}", FormatGrouped(stored)));
    } else {
        _costText->SetText(FormatGrouped(_gemCost));
    }
}

void ChestStoreItem::OnClickedOpen() {
    if (ChestOpenAnimator::IsShowing()) {
        return;
    }
    std::optional<ChestOpenResult> opened = ChestMetaController::TryOpenChest(_type);
    // Redrawn whether or not a chest was opened, and before the animation starts, so that the row
    // already matches the record.
    Refresh();
    if (opened) {
        ChestOpenAnimator::PlaySequence(*opened);
    }
}

void ChestStoreItem::OnClickedBuy() {
    if (StoreController* store = StoreController::Instance()) {
        // The result can be ignored, because the controller shows the hint itself when gems are
        // short.
        store->ChestPremiumPurchase(_type, _gemCost);
    }
}

void ItemPurchase::Describe(Fields<ItemPurchase>& fields) {
    // Refusing other types and amounts below 1 at load is what lets PremiumPurchase handle just
    // energy and coins: a row of type Gems, or one with amount 0, never gets as far as a click.
    fields.Custom(std::make_unique<PayingField<ItemPurchase, ResourceType>>(
        "type", &ItemPurchase::Type,
        [](ResourceType type) { return type == ResourceType::Coins || type == ResourceType::Energy; },
        "a store row sells Coins or Energy"));
    fields.Custom(std::make_unique<PayingField<ItemPurchase, int>>(
        "amount", &ItemPurchase::Amount, [](int amount) { return amount >= 1; },
        "a store row that takes gems must give at least 1"));
    // The range starts at 0, where a chest's starts at 1, so a coin or energy row may cost
    // nothing.
    fields.Bounded("gems", &ItemPurchase::Gems, 0, 1000000);
    fields.Required("amountText", &ItemPurchase::_amountText);
    fields.Required("priceText", &ItemPurchase::_priceText);
    fields.Required("button", &ItemPurchase::_button);
}

// The labels are written once, while a click reads Amount and Gems afresh. Code that changes
// either at run time must also rewrite the labels, or the row will charge something other than it
// shows.
void ItemPurchase::Awake() {
    _amountText->SetText(FormatGrouped(Amount));
    _priceText->SetText(FormatGrouped(Gems));
    _button->Clicked.Add(this, &ItemPurchase::OnClicked);
}

void ItemPurchase::OnClicked() {
    if (StoreController* store = StoreController::Instance()) {
        // The row passes itself, which gives the controller the goods and price as well as the
        // place the icons fly from.
        store->PremiumPurchase(*this);
    }
}

}  // namespace rotfang
