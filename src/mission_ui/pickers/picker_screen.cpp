/*
 * Runs a slot-machine choice from opening to pick, together with the reroll button it shares with
 * other screens. Display stores a promise and starts DisplayRoutine, which waits for time to run
 * and then calls Show; Show holds time and hands the choices to DisplayOptions, which spins the
 * reels. Each stopping reel reports back through FinishedSpinning, and the count in
 * _remainingReels ends the rattle. A reroll goes through DisplayOptions again with a new draw,
 * while Pick closes the screen, applies the choice and resolves the promise. Subclasses supply the
 * draw, the reroll rules and the effect of a pick.
 */
#include "mission_ui/pickers/picker_screen.hpp"

#include "data/catalogues/creative_access.hpp"
#include "data/catalogues/pickable.hpp"
#include "data/catalogues/scene_indices.hpp"
#include "data/record/player_state.hpp"
#include "data/record/player_state_controller.hpp"
#include "engine/content/value_kind_ref.hpp"
#include "engine/core/enum_names.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/lifecycle.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "menus/loading_screen.hpp"
#include "mission_ui/hit_stop/freeze_frame_fx_controller.hpp"
#include "mission_ui/hit_stop/modal_time.hpp"
#include "mission_ui/interface/game_ui_controller.hpp"
#include "mission_ui/pickers/picker_button.hpp"
#include "mission_ui/pickers/pickers.hpp"
#include "services/analytics/game_signals.hpp"
#include "toolkit/assets/identifiable_asset.hpp"
#include "toolkit/core/mono_helper.hpp"
#include "toolkit/core/safe_invoke.hpp"
#include "toolkit/sound/play_audio_request.hpp"
#include "toolkit/sound/sound_manager.hpp"

#include <fmt/format.h>
#include <algorithm>

namespace rotfang {

namespace {

constexpr float SlotVolume = 0.5f;
/// Many reels must not drop the rattle to silence.
constexpr float MinimumSlotPitch = 0.3f;

bool IsCoverAnimating() {
    const LoadingScreen* cover = LoadingScreen::UnsafeInstance();
    return cover != nullptr && cover->IsLoadingAnimated();
}

SlotAnalyticsData SlotOf(const IPickable& pickable) {
    return {.Name = pickable.DisplayName(), .Rarity = std::string(EnumName(pickable.Rarity()))};
}

/// Tells analytics what a picker offered, what a reroll cost and what was taken; kinds it does not
/// follow tell it nothing.
void ReportAction(const BasePickerScreen& screen, const std::vector<IPickable*>& shown, int price,
                  const IPickable* picked) {
    Event<const PickerAction&>* signal = nullptr;
    if (dynamic_cast<const AbilityPickerScreen*>(&screen) != nullptr) {
        signal = &GameSignals::AbilityPicker();
    } else if (dynamic_cast<const WeaponPickerScreen*>(&screen) != nullptr) {
        signal = &GameSignals::WeaponPicker();
    } else if (dynamic_cast<const MetaPerkPickerScreen*>(&screen) != nullptr) {
        signal = &GameSignals::MetaPerkPicker();
    }
    if (signal == nullptr) {
        return;
    }
    PickerAction action{.rerollCost = price};
    for (const IPickable* offered : shown) {
        if (offered != nullptr) {
            action.slots.push_back(SlotOf(*offered));
        }
    }
    // On a reroll picked is null and action.picked keeps its default. The id is filled in only for
    // picks that are also an IdentifiableAsset.
    if (picked != nullptr) {
        action.picked = SlotOf(*picked);
        if (const auto* asset = dynamic_cast<const IdentifiableAsset*>(picked)) {
            action.pickedId = asset->Id();
        }
    }
    SafeInvoke(*signal, action);
}

void ReportReroll(const BasePickerScreen& screen, int price) {
    if (dynamic_cast<const AbilityPickerScreen*>(&screen) != nullptr) {
        SafeInvoke(GameSignals::AbilityRerolled(), price);
    }
}

}  // namespace

// Only the buttons are required. The sounds, the title and the glow container may be left out,
// which is why each of them is checked for null where it is used.
void BasePickerScreen::Describe(Fields<BasePickerScreen>& fields) {
    fields.Add("startMusic", &BasePickerScreen::_startMusic);
    fields.Add("loopableSlotSpin", &BasePickerScreen::_loopableSlotSpin);
    fields.Add("slotStop", &BasePickerScreen::_slotStop);
    fields.Add("reelPitchDrop", &BasePickerScreen::_reelPitchDrop);
    fields.Required("buttons", &BasePickerScreen::_buttons);
    fields.Add("baseRerollGemPrice", &BasePickerScreen::_baseRerollGemPrice);
    fields.Add("rerollGemPriceIncreasePerConsecutiveReroll",
               &BasePickerScreen::_rerollGemPriceIncreasePerConsecutiveReroll);
    fields.Add("titleText", &BasePickerScreen::_titleText);
    fields.Add("fxContainer", &BasePickerScreen::_fxContainer);
}

// The listeners are added once and serve every later opening and reroll, since the same cards are
// bound again each time. MakeGlow needs to know which card stopped, so that listener also captures
// the button.
void BasePickerScreen::Awake() {
    for (const Ref<BasePickerButton>& ref : _buttons) {
        if (BasePickerButton* button = ref.Get()) {
            button->Clicked.Add(this, [this](IPickable* picked) { Pick(picked); });
            button->FinishedSpinning.Add(this, [this] { OnSlotFinishedSpinning(); });
            button->FinishedSpinning.Add(this, [this, button] { MakeGlow(*button); });
        }
    }
    AwakeInternal();
}

void BasePickerScreen::OnDestroy() {
    KindEvents().MenuVisibilityChanged.Clear();
}

// Differs from _isOpen, which is already true while DisplayRoutine waits: the object becomes
// active in Show. Taps are accepted only when both hold.
bool BasePickerScreen::IsShowing() const {
    return GetSceneObject().ActiveSelf();
}

std::optional<Promise<>> BasePickerScreen::Display(std::vector<IPickable*> metadata, std::string title) {
    if (_promise) {
        return std::nullopt;
    }
    std::erase(metadata, nullptr);
    if (metadata.empty()) {
        Log::Warning("{}: an empty draw, nothing to pick", KindName());
        return Promise<>::Resolved();
    }
    _promise = Promise<>();
    Promise<> promise = *_promise;
    _isOpen = true;
    _title = std::move(title);
    // The count is cleared before DisplayInternal because a screen may set its own there, as the
    // meta-perk screen does to carry its price over.
    RerollCount = 0;
    DisplayInternal(metadata);
    // The wait runs on a helper object, since this screen's own object is switched on only in
    // Show. The list is moved last, after DisplayInternal has read it.
    QvMonoHelper::HelperObject().StartRoutine(DisplayRoutine(*this, ++_opening, std::move(metadata)));
    return promise;
}

Routine BasePickerScreen::DisplayRoutine(Ref<BasePickerScreen> screen, std::uint64_t opening,
                                         std::vector<IPickable*> metadata) {
    // Another modal screen holds time: this one comes up a moment after it gives time back.
    while (IsCoverAnimating() || GameTime().TimeScale() <= 0) {
        co_yield Seconds{WaitStep};
    }
    // The screen may have been destroyed during the wait, so the Ref is read again here; a routine
    // whose number is no longer the latest opening ends without showing anything.
    BasePickerScreen* self = screen.Get();
    if (self == nullptr || self->_opening != opening) {
        co_return;
    }
    self->Show(std::move(metadata));
}

void BasePickerScreen::Show(std::vector<IPickable*> metadata) {
    const Scene* active = Scenes().ActiveScene();
    // The joystick and freeze frames belong to the mission, so they are touched only in the game
    // scene. Freeze frames are cancelled before ModalTime takes hold of time, so that none is
    // still running under the screen.
    if (active != nullptr && active->BuildIndex() == SceneIndices::Game) {
        if (GameUiController* root = GameUiController::UnsafeInstance()) {
            root->SetJoystickEnabled(false);
        }
        if (FreezeFrameFxController* freeze = FreezeFrameFxController::UnsafeInstance()) {
            freeze->CancelAllFreezeFrames();
        }
    }
    ModalTime::Hold(*this);
    if (Label* title = _titleText.Get()) {
        title->SetText(_title);
    }
    if (!PlayerStateController::GetState().IsNewPlayer) {
        RefreshRerollButton();
    }
    GetSceneObject().SetActive(true);
    DisplayOptions(std::move(metadata));
    KindEvents().MenuVisibilityChanged.Raise(true);
}

// Puts up a set of choices, both for the first draw and after a reroll, so what belongs to the
// previous set is reset here: the reel count, the glows and the rattle.
void BasePickerScreen::DisplayOptions(std::vector<IPickable*> metadata) {
    PlayFlat(_startMusic.Get(), 1, 1);
    _currentMetadata = std::move(metadata);
    const bool canReroll = CanUseReroll(_currentMetadata);
    if (GameUiController* root = GameUiController::UnsafeInstance()) {
        // The first flag is true when a reroll has to be paid for, the second when one is possible
        // at all: an available free reroll passes false and true.
        root->SetGemDisplayVisibility(canReroll && !ShouldGiveFreeReroll(), canReroll);
    }
    // Counts the reels in a pass of its own, before any Bind, so that a reel reporting its stop
    // early cannot bring the count to zero while others have yet to start. With three cards and
    // two choices the count is 2 and the third card is hidden.
    _remainingReels = 0;
    for (std::size_t i = 0; i < _buttons.size(); ++i) {
        BasePickerButton* button = _buttons[i].Get();
        if (button == nullptr) {
            continue;
        }
        if (i < _currentMetadata.size()) {
            ++_remainingReels;
        } else {
            button->GetSceneObject().SetActive(false);
        }
    }
    for (std::size_t i = 0; i < _buttons.size() && i < _currentMetadata.size(); ++i) {
        if (BasePickerButton* button = _buttons[i].Get()) {
            button->Bind(_currentMetadata[i], static_cast<int>(i));
        }
    }
    DestroyGlows();
    DisplayOptionsInternal(_currentMetadata);
    StopRoutine(_slotLoop);
    _currentSlotPitch = 1;
    _slotLoop = StartRoutine(PlaySlotLoop(*this));
}

void BasePickerScreen::MakeGlow(const BasePickerButton& button) {
    RectTransform* container = _fxContainer.Get();
    const Image* background = button.Background();
    const RectTransform* backdrop = background != nullptr ? background->GetComponent<RectTransform>() : nullptr;
    if (container == nullptr || backdrop == nullptr || button.BoundData() == nullptr) {
        return;
    }
    Template* glow = CreativeAccess::Instance().GetGlowFxByRarity(button.BoundData()->Rarity());
    if (glow == nullptr) {
        return;
    }
    SceneObject& made = glow->Instantiate(ContentSystem::Current().Assets(), {.parent = &container->GetSceneObject()});
    // A glow hangs from the middle of its container: the offset from there to the backdrop's middle puts it
    // behind the backdrop, wherever the row's layout placed it.
    if (RectTransform* rect = made.GetComponent<RectTransform>()) {
        // Both middles are converted to the container's space and subtracted: a backdrop middle at
        // (170, 20) and a container middle at (50, 20) give a position of (120, 0).
        rect->SetAnchoredPosition(container->FromCanvas(backdrop->CanvasRect().Center()) -
                                  container->FromCanvas(container->CanvasRect().Center()));
    }
    _activeFx.emplace_back(made);
}

void BasePickerScreen::DestroyGlows() {
    for (const Ref<SceneObject>& fx : _activeFx) {
        if (SceneObject* shown = fx.Get()) {
            Destroy(*shown);
        }
    }
    _activeFx.clear();
}

void BasePickerScreen::PlayFlat(AudioClip* clip, float volume, float pitch) const {
    SoundManager* sound = SoundManager::UnsafeInstance();
    if (clip == nullptr || sound == nullptr) {
        return;
    }
    PlayAudioRequest request(clip, volume, pitch, sound->UiMixer());
    sound->Play2DClip(request);
}

// Holds the screen by Ref and resolves it on each round, so the loop ends by itself when the
// screen is destroyed during a wait.
Routine BasePickerScreen::PlaySlotLoop(Ref<BasePickerScreen> screen) {
    while (BasePickerScreen* self = screen.Get()) {
        AudioClip* spin = self->_loopableSlotSpin.Get();
        if (spin == nullptr || self->_remainingReels <= 0) {
            co_return;
        }
        const float pitch = std::max(self->_currentSlotPitch, MinimumSlotPitch);
        self->PlayFlat(spin, SlotVolume, pitch);
        // A clip played at a lower pitch lasts longer: one second at pitch 0.8 takes 1.25 seconds.
        // Real seconds are needed because game time is held while the screen is up. A change of
        // pitch is heard from the next round.
        co_yield RealSeconds{static_cast<float>(spin->Length()) / pitch};
    }
}

void BasePickerScreen::OnSlotFinishedSpinning() {
    // With three reels and the default drop, the rattle goes from 1 to 0.9 and 0.8, and the third
    // stop ends it.
    _currentSlotPitch -= _reelPitchDrop;
    PlayFlat(_slotStop.Get(), SlotVolume, 1);
    if (--_remainingReels == 0) {
        StopRoutine(_slotLoop);
        SlotFinishedSpinningInternal(_currentMetadata);
    }
}

// Cards without a choice are inactive and are skipped, so that a hidden card's reel cannot block
// picks and rerolls.
bool BasePickerScreen::AnyReelSpinning() const {
    return std::ranges::any_of(_buttons, [](const Ref<BasePickerButton>& button) {
        return button.Get() != nullptr && button->GetSceneObject().ActiveSelf() && button->IsSpinnig();
    });
}

// With the defaults of 10 and 5, paid rerolls cost 10, 15, 20 and so on as RerollCount rises from
// 0; a free reroll costs 0 whatever the count.
int BasePickerScreen::CalculateRerollGemPrice() const {
    if (ShouldGiveFreeReroll()) {
        return 0;
    }
    return _baseRerollGemPrice + _rerollGemPriceIncreasePerConsecutiveReroll * RerollCount;
}

bool BasePickerScreen::DoesPlayerHaveEnoughGems() const {
    return PlayerStateController::GetState().Gems() >= CalculateRerollGemPrice();
}

void BasePickerScreen::RefreshRerollButton() {
    RerollButton* reroll = RerollButton::Instance();
    if (reroll == nullptr) {
        return;
    }
    if (ShouldGiveFreeReroll()) {
        reroll->DisplayFree([this] { OnClickedFreeReroll(); });
    } else {
        reroll->Display(CalculateRerollGemPrice(), [this] { OnClickedReroll(); });
    }
}

void BasePickerScreen::OnClickedReroll() {
    if (!_isOpen || !IsShowing()) {
        return;
    }
    // Taken before RerollCount rises, since the count is part of the price: the gems removed and
    // the price reported must be the one the player saw.
    const int price = CalculateRerollGemPrice();
    if (!DoesPlayerHaveEnoughGems()) {
        // The store is not part of the mission: the reroll simply stays unpaid.
        Log::Info("{}: {} gems needed for a reroll", KindName(), price);
        return;
    }
    if (AnyReelSpinning()) {
        return;
    }
    const std::vector<IPickable*> shown = _currentMetadata;
    std::vector<IPickable*> next = GenerateReroll(shown);
    std::erase(next, nullptr);
    // A draw that came back empty leaves the choices on show and costs nothing.
    if (next.empty()) {
        Log::Warning("{}: the reroll drew nothing", KindName());
        return;
    }
    if (price > 0) {
        PlayerStateController::GetState().RemoveGems(price, KindName());
        PlayerStateController::Save(false);
    }
    RerollCount++;
    RefreshRerollButton();
    KindEvents().ActionTaken.Raise(shown, price, nullptr);
    ReportAction(*this, shown, price, nullptr);
    DisplayOptions(std::move(next));
    KindEvents().Rerolled.Raise(price);
    ReportReroll(*this, price);
}

void BasePickerScreen::OnClickedFreeReroll() {
    if (!_isOpen || !IsShowing() || AnyReelSpinning()) {
        return;
    }
    const std::vector<IPickable*> shown = _currentMetadata;
    std::vector<IPickable*> next = GenerateReroll(shown);
    std::erase(next, nullptr);
    if (next.empty()) {
        Log::Warning("{}: the reroll drew nothing", KindName());
        return;
    }
    KindEvents().ActionTaken.Raise(shown, 0, nullptr);
    ReportAction(*this, shown, 0, nullptr);
    DisplayOptions(std::move(next));
    // Refreshed after the draw, because GenerateReroll may use up the free reroll, as the weapon
    // screen does by clearing _isFreeReroll; the button may then have to show a price.
    RefreshRerollButton();
    KindEvents().Rerolled.Raise(0);
    ReportReroll(*this, 0);
}

void BasePickerScreen::Pick(IPickable* picked) {
    if (!_isOpen || !IsShowing() || picked == nullptr || AnyReelSpinning()) {
        return;
    }
    // Cleared first, so that a second tap or a call from one of the listeners below is ignored.
    _isOpen = false;
    ModalTime::Release(*this);
    KindEvents().MenuVisibilityChanged.Raise(false);
    GetSceneObject().SetActive(false);
    if (GameUiController* root = GameUiController::UnsafeInstance()) {
        root->SetJoystickEnabled(true);
        root->SetGemDisplayVisibility(false, false);
    } else if (RerollButton* reroll = RerollButton::Instance()) {
        reroll->Close();
    }
    DestroyGlows();
    PickedInternalLogic(picked);
    if (_promise) {
        Promise<> promise = *_promise;
        // The stored promise is cleared before Resolve, so that whoever waits on it can call
        // Display again at once.
        _promise.reset();
        promise.Resolve();
    }
    Picked.Raise(picked);
    // The price sent with a pick is what a reroll would cost at this point; no gems are taken for
    // picking.
    KindEvents().ActionTaken.Raise(_currentMetadata, CalculateRerollGemPrice(), picked);
    ReportAction(*this, _currentMetadata, CalculateRerollGemPrice(), picked);
}

void RerollButton::Describe(Fields<RerollButton>& fields) {
    fields.Inherit<MonoSingleton<RerollButton>>();
    fields.Required("costText", &RerollButton::_costText);
    fields.Add("gemImage", &RerollButton::_gemImage);
    fields.Add("freeRerollFx", &RerollButton::_freeRerollFx);
}

void RerollButton::InternalInit() {
    _button = GetComponent<Button>();
    if (Button* button = _button.Get()) {
        button->Clicked.Add(this, [this] { Tap(); });
    }
}

// Works on a copy because a paid reroll calls RefreshRerollButton, which assigns _callback;
// without the copy the closure would be destroyed while it runs.
void RerollButton::Tap() {
    if (_callback) {
        // The callback may replace itself.
        std::function<void()> callback = _callback;
        callback();
    }
}

void RerollButton::Display(int rerollGemPrice, std::function<void()> callback) {
    if (Label* cost = _costText.Get()) {
        cost->SetText(fmt::format("{}", rerollGemPrice));
    }
    _callback = std::move(callback);
    if (Image* gem = _gemImage.Get()) {
        gem->GetSceneObject().SetActive(true);
    }
    if (SceneObject* fx = _freeRerollFx.Get()) {
        fx->SetActive(false);
    }
    GetSceneObject().SetActive(true);
}

void RerollButton::DisplayFree(std::function<void()> callback) {
    if (Label* cost = _costText.Get()) {
        cost->SetText("FREE!");
    }
    _callback = std::move(callback);
    if (Image* gem = _gemImage.Get()) {
        gem->GetSceneObject().SetActive(false);
    }
    if (SceneObject* fx = _freeRerollFx.Get()) {
        fx->SetActive(true);
    }
    GetSceneObject().SetActive(true);
}

void RerollButton::Close() {
    if (SceneObject* fx = _freeRerollFx.Get()) {
        fx->SetActive(false);
    }
    GetSceneObject().SetActive(false);
}

// The closures point at a screen, so none is kept while the button is off; it needs Display or
// DisplayFree again before a tap does anything.
void RerollButton::OnDisabled() {
    _callback = nullptr;
}

bool RerollButton::IsShown() const {
    return GetSceneObject().ActiveSelf();
}

const std::string& RerollButton::CostText() const {
    static const std::string none;
    return _costText.Get() != nullptr ? _costText->Text() : none;
}

}  // namespace rotfang
