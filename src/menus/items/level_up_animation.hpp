#pragma once

#include "data/sound/audio_clip_fx_pack.hpp"
#include "engine/core/event.hpp"
#include "engine/ui/pointer_handler.hpp"
#include "toolkit/core/mono_singleton.hpp"

#include <memory>
#include <optional>

namespace rotfang {

class Animator;
class BasePlayerProgressionMetadata;
class BasePlayerProgressionState;
class Image;
class Label;
class SurvivorProfile;

/// The full-screen show after an item is levelled up: the card at its old level with a full card bar, the
/// bar draining as the cards are spent, then damage, fire rate and reload counting to their new values one
/// after another. An authored clip paces it and holds at marked points until the code moves on; a tap
/// runs the game clock ten times faster, and a tap after the end closes it.
class LevelUpAnimation : public MonoSingleton<LevelUpAnimation>, public PointerHandler {
public:
    static constexpr float FastForwardTimeScale = 10;

    static void Describe(Fields<LevelUpAnimation>& fields);

    /// Stops a running show, shows the screen and starts the show for the item.
    void Display(const BasePlayerProgressionMetadata& item);
    /// The screen's tap: fast-forwards a running show, or closes a finished one.
    void TryClose();
    /// The clip reached a marked point: it holds there until the show moves on.
    void ProgressAnimation();
    void AnimationFinished();

    bool IsShowing() const { return GetSceneObject().ActiveSelf(); }
    bool IsDone() const { return _isDone; }

    void OnPointerClick(const PointerEvent& event) override;
    void OnDestroyed() override;

    Event<> FinishedUpgradeAnimation;

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}

private:
    Routine WaitToProgressAnimation();
    Routine Animate(const BasePlayerProgressionMetadata* item);
    Routine CountStat(Label* current, Label* change, float from, float delta, int sign, bool wholeNumbers,
                      const char* suffix);
    void SetSpeed(float speed);

    Ref<SurvivorProfile> _profile;
    Ref<Animator> _animator;
    Ref<Label> _levelText;
    Ref<Label> _nameText;
    Ref<Label> _xpText;
    Ref<Image> _regularFill;
    float _xpBarTickStartDelay = 1;
    float _xpBarTickTime = 1;
    float _upgradeTextTime = 0.5f;
    float _upgradeDelay = 0.5f;
    int _upgradePulsateAmount = 5;
    std::optional<AudioClipFxPack> _tickSfx;
    std::optional<AudioClipFxPack> _tapSfx;
    Ref<Label> _currentDamageText;
    Ref<Label> _upgradeDamageText;
    Ref<Label> _currentFireRateText;
    Ref<Label> _upgradeFireRateText;
    Ref<Label> _currentReloadSpeedText;
    Ref<Label> _upgradeReloadSpeedText;
    /// The reload row as a whole, hidden for a weapon without a clip.
    Ref<SceneObject> _reloadRow;
    std::string _levelFormat = "Level {0}";

    /// Marked points the clip has passed that the show has not yet moved on from. A count, not a flag: a
    /// long frame while fast-forwarding can carry the clip past two marks at once, and a show that kept only
    /// one would wait for ever on a mark already behind it.
    int _marksReached = 0;
    bool _isDone = false;
};

}  // namespace rotfang
