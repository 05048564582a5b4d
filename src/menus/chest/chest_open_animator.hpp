#pragma once

#include "data/economy/chest_meta_controller.hpp"
#include "data/sound/audio_clip_fx_pack.hpp"
#include "engine/core/curve.hpp"
#include "menus/chest/summary_item.hpp"
#include "toolkit/core/mono_singleton.hpp"

#include <deque>
#include <map>
#include <optional>
#include <vector>

namespace rotfang {

class Animator;
class CanvasGroup;
class SurvivorProfile;
class Label;
class Light;
class RectTransform;
class Template;

/// Relays the chest animation's events: the clips call it when the lid springs, a card flies and the lid
/// shuts.
class ChestAnimationListener : public MonoSingleton<ChestAnimationListener> {
public:
    static void Describe(Fields<ChestAnimationListener>& fields);
    static void ExposeClipEvents();

    void OnCardOut();
    void OnChestOpen();
    void OnChestClose();

    Event<> CardOut;
    Event<> ChestOpen;
    Event<> ChestClose;

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}
};

/// Directs the chest show, in a scene of its own on top of the menus. The chest was opened and credited
/// before the show starts; the show springs the lid, brings the gains out one card per tap (coins, gems,
/// then the items, weapons before survivors), ends on a summary, and a last tap goes back to the menus. A
/// tap while something moves fast-forwards it by running the clock ten times faster.
///
/// The show opens under a cover of its own backdrop's colour: the first frame shows the cover alone, the
/// next draws the chest beneath it, and only then does it fade. On a machine that draws in software, the
/// chest's first drawing has the renderer build its code for the lamp-lit skin, a frame of several hundred
/// milliseconds that the cover hides instead of the menu freezing under the tap.
class ChestOpenAnimator : public MonoSingleton<ChestOpenAnimator> {
public:
    static constexpr float FastForwardTimeScale = 10;

    static void Describe(Fields<ChestOpenAnimator>& fields);

    /// Loads the chest scene when needed and plays the show of that chest.
    static void PlaySequence(const ChestOpenResult& result);
    /// Whether a show is on screen, from its start to the unloading of its scene.
    static bool IsShowing();

    /// The gains of a chest in show order.
    static std::vector<DisplayItem> OrderGains(const ChestOpenResult& result);

    void Update() override;

    void OnChestOpen();
    void OnCardOut();

    bool IsClosed() const { return _isClosed; }
    bool IsBusy() const { return _isBusy; }
    bool IsShowingSummary() const { return _showingSummary; }
    bool IsLeaving() const { return _leaving; }
    /// Whether the show's opening cover hides it still; taps wait for it.
    bool IsCovered() const { return _covered; }
    size_t CardsLeft() const { return _cards.size(); }

protected:
    void InternalInit() override;
    void InternalOnDestroy() override;

private:
    void PlaySequenceInternal(const ChestOpenResult& result);
    void OpenChest();
    void ProgressChest();
    void CloseChest();
    void Fade(CanvasGroup* group, float to, float time);
    static Routine OpenCard(Ref<ChestOpenAnimator> self);
    static Routine UnlockedBanner(Ref<Label> banner, float delay);
    static Routine SummaryDone(Ref<ChestOpenAnimator> self);
    static Routine CloseScreen(Ref<ChestOpenAnimator> self);
    /// Turns the show's camera and chest on under the cover, then lifts the cover once they have been drawn.
    static Routine Uncover(Ref<ChestOpenAnimator> self);

    std::map<RarityType, std::vector<Ref<SceneObject>>> _chests;
    Ref<Animator> _animator;
    Ref<SurvivorProfile> _card;
    float _cardDisplayTime = 1;
    float _resourceGainDisplayTime = 0.3f;
    Ref<RectTransform> _cardOrigin;
    Ref<RectTransform> _cardTarget;
    Ref<SceneObject> _summaryContainer;
    Ref<Label> _amountText;
    Ref<Label> _unlockedText;
    Ref<Label> _rarityText;
    Ref<CanvasGroup> _chestCardCounterCanvasGroup;
    Ref<Label> _chestCardCounterText;
    AssetRef<Template> _chestSummaryItemTemplate;
    Ref<CanvasGroup> _mainCanvasGroup;
    Ref<CanvasGroup> _mainTextsCanvasGroup;
    Ref<Label> _chestTypeText;
    Ref<SceneObject> _textGlowContainer;
    /// The glow of the chest's rarity behind its title, made for the chest on show.
    Ref<SceneObject> _titleGlow;
    /// What draws the chest (its camera, its model), off until the cover has been drawn alone; and the cover.
    std::vector<Ref<SceneObject>> _drawnUnderCover;
    Ref<CanvasGroup> _cover;
    /// The prompt that the summary is done and a tap goes back to the menus; hidden until then.
    Ref<SceneObject> _continueHint;
    float _coverFadeTime = 0.25f;
    bool _covered = false;
    std::optional<AudioClipFxPack> _resourceSfx;
    std::optional<AudioClipFxPack> _survivorSfx;
    std::map<RarityType, AudioClipFxPack> _weaponSoundsByRarity;

    Ref<CanvasGroup> _cardCanvasGroup;
    std::deque<DisplayItem> _cards;
    std::vector<DisplayItem> _gains;
    bool _isClosed = true;
    bool _isBusy = false;
    bool _waitForTransition = false;
    bool _showingSummary = false;
    bool _leaving = false;
    bool _processing = false;
};

/// A light that pulses through a gradient and an intensity curve, once every period of game time. The
/// gradient's colours stand evenly over the period and blend between.
class ChestLight : public Component {
public:
    static void Describe(Fields<ChestLight>& fields);

    void Awake() override;
    void Update() override;

private:
    float _time = 2;
    std::vector<Color> _color;
    Curve _intensity = Curve::Constant(1);
    Ref<Light> _light;
};

}  // namespace rotfang
