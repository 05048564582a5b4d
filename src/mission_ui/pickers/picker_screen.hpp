#pragma once

#include "engine/content/asset_ref.hpp"
#include "engine/content/fields.hpp"
#include "engine/core/event.hpp"
#include "engine/core/promise.hpp"
#include "engine/core/routine.hpp"
#include "engine/scene/component.hpp"
#include "toolkit/core/mono_singleton.hpp"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace rotfang {

class AudioClip;
class BasePickerButton;
class IPickable;
class Image;
class Label;
class RectTransform;

/// What one kind of picker tells the rest of the game, shared by every screen of that kind.
struct PickerEvents {
    /// After each reroll, with the gems paid (0 when free).
    Event<int> Rerolled;
    /// On each reroll and each pick: the choices on show, a price and the pick (null for a reroll).
    Event<const std::vector<IPickable*>&, int, IPickable*> ActionTaken;
    /// True when the screen shows its choices, false at the pick.
    Event<bool> MenuVisibilityChanged;
};

/// The slot-machine picker: a few choices on reels that spin and stop in turn, a reroll, and a tap to
/// take one. While it is up game time stands still. An opening waits for other modal screens to give
/// time back, and its promise resolves once the pick has been applied; there is no way out but a pick.
class BasePickerScreen : public Component {
public:
    static void Describe(Fields<BasePickerScreen>& fields);
    static constexpr float WaitStep = 0.25f;

    void Awake() override;
    void OnDestroy() override;

    /// Opens the screen with these choices; none while an opening of this screen is pending. An empty
    /// draw offers nothing to tap: it resolves at once without showing the screen.
    std::optional<Promise<>> Display(std::vector<IPickable*> metadata, std::string title);

    /// Takes a choice, as a tap on its ready card does. Ignored while any reel spins.
    void Pick(IPickable* picked);
    /// The reroll button's taps.
    void OnClickedReroll();
    void OnClickedFreeReroll();

    int CalculateRerollGemPrice() const;
    bool DoesPlayerHaveEnoughGems() const;
    bool AnyReelSpinning() const;

    std::span<const Ref<BasePickerButton>> Buttons() const { return _buttons; }
    const std::vector<IPickable*>& CurrentChoices() const { return _currentMetadata; }
    bool IsOpen() const { return _isOpen; }
    bool IsShowing() const;
    const std::string& Title() const { return _title; }
    int RerollCount = 0;

    Event<IPickable*> Picked;
    /// The shared events of this screen's kind.
    virtual PickerEvents& KindEvents() const = 0;
    /// The reason gems are spent under.
    virtual const char* KindName() const = 0;

protected:
    virtual void AwakeInternal() {}
    virtual void SlotFinishedSpinningInternal(const std::vector<IPickable*>& /*picks*/) {}
    virtual std::vector<IPickable*> GenerateReroll(const std::vector<IPickable*>& currentMetadata) = 0;
    virtual bool ShouldGiveFreeReroll() const { return false; }
    virtual bool CanUseReroll(const std::vector<IPickable*>& metadata) const = 0;
    virtual void DisplayOptionsInternal(const std::vector<IPickable*>& /*metadata*/) {}
    virtual void DisplayInternal(const std::vector<IPickable*>& metadata) = 0;
    virtual void PickedInternalLogic(IPickable* picked) = 0;

private:
    static Routine DisplayRoutine(Ref<BasePickerScreen> screen, std::uint64_t opening,
                                  std::vector<IPickable*> metadata);
    void Show(std::vector<IPickable*> metadata);
    void DisplayOptions(std::vector<IPickable*> metadata);
    void RefreshRerollButton();
    void OnSlotFinishedSpinning();
    /// Lights a stopped reel's backdrop with the glow of its choice's rarity, when that rarity has one.
    void MakeGlow(const BasePickerButton& button);
    void DestroyGlows();
    /// The reels' rattle, a little lower after each reel that stops, until the last one does.
    static Routine PlaySlotLoop(Ref<BasePickerScreen> screen);
    void PlayFlat(AudioClip* clip, float volume, float pitch) const;

    AssetRef<AudioClip> _startMusic;
    AssetRef<AudioClip> _loopableSlotSpin;
    AssetRef<AudioClip> _slotStop;
    float _reelPitchDrop = 0.1f;
    float _currentSlotPitch = 1;
    RoutineId _slotLoop = 0;
    std::vector<Ref<BasePickerButton>> _buttons;
    int _baseRerollGemPrice = 10;
    int _rerollGemPriceIncreasePerConsecutiveReroll = 5;
    Ref<Label> _titleText;
    /// The parent of the glows, behind the reels.
    Ref<RectTransform> _fxContainer;
    std::vector<Ref<SceneObject>> _activeFx;
    std::optional<Promise<>> _promise;
    std::vector<IPickable*> _currentMetadata;
    int _remainingReels = 0;
    bool _isOpen = false;
    std::string _title;
    std::uint64_t _opening = 0;
};

class Button;

/// The reroll button shared by the pickers of a scene: a gem price, or "FREE!".
class RerollButton final : public MonoSingleton<RerollButton> {
public:
    static void Describe(Fields<RerollButton>& fields);

    void Display(int rerollGemPrice, std::function<void()> callback);
    void DisplayFree(std::function<void()> callback);
    void Close();
    void OnDisabled() override;

    /// Taps it, as a person would.
    void Tap();
    bool IsShown() const;
    const std::string& CostText() const;

protected:
    void InternalInit() override;
    void InternalOnDestroy() override {}

private:
    Ref<Label> _costText;
    Ref<Image> _gemImage;
    Ref<SceneObject> _freeRerollFx;
    Ref<Button> _button;
    std::function<void()> _callback;
};

}  // namespace rotfang
