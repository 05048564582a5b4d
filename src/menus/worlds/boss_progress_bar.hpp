#pragma once

#include "engine/core/event.hpp"
#include "engine/core/routine.hpp"
#include "engine/ui/pointer_handler.hpp"
#include "toolkit/core/mono_singleton.hpp"

#include <string>
#include <vector>

namespace rotfang {

class Image;
class Label;
struct BossMetadata;

/// One of a world's three boss icons on the boss bar: cleared, current or locked, and selected or not.
/// A tap asks the bar to select it; after a mission that beat the boss, its cleared mark pops and pulses.
class BossIconDisplay : public Component, public PointerHandler {
public:
    static void Describe(Fields<BossIconDisplay>& fields);

    void OnDestroy() override;
    void OnPointerClick(const PointerEvent& event) override;

    void Display(const BossMetadata& boss, int worldNumber, int bossNumber);
    void SetIsSelected(bool isSelected, bool animate);
    Routine AnimateUnlock();

    const BossMetadata* Metadata() const { return _metadata; }
    int BossNumber() const { return _bossNumber; }
    bool IsLocked() const { return _isLocked; }
    bool IsSelected() const { return _isSelected; }
    /// Shown at all, and which: the lock or the cleared mark.
    bool ShowsStatus() const;
    const std::string& StatusSprite() const;

    Event<BossIconDisplay&> Clicked;

private:
    Ref<Image> _image;
    Ref<Image> _backgroundImage;
    std::string _selectedBackgroundSprite;
    std::string _regularBackgroundSprite;
    Color _lockedColor = Color(0.35f, 0.33f, 0.5f, 1);
    Color _unlockedColor = Color::White;
    Ref<Image> _statusImage;
    std::string _lockSprite;
    std::string _clearedSprite;
    float _unlockTimeDelay = 1;
    float _pulsationTime = 0.5f;
    float _foundScaleUpTime = 0.5f;
    float _scaleUpSize = 1.2f;
    int _pulsationAmount = 5;
    float _selectedMissionAnimationDuration = 0.3f;
    Vec3 _selectedBossScale = Vec3(1.4f);
    const BossMetadata* _metadata = nullptr;
    int _bossNumber = 0;
    bool _isLocked = false;
    bool _isSelected = false;
    RoutineId _scaleRoutine = 0;
};

/// The name plate under the chosen boss icon; it slides to follow the choice.
class SelectedBossDisplay : public MonoSingleton<SelectedBossDisplay> {
public:
    static void Describe(Fields<SelectedBossDisplay>& fields);

    void Display(const std::string& bossName, int bossNumber, float iconX, bool animate);
    const std::string& Text() const;

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}

private:
    Ref<Label> _bossNameText;
    float _animationDuration = 0.3f;
    RoutineId _moveRoutine = 0;
};

/// The bar under the world picture: this world's and the next world's pictures at its ends and the three
/// bosses between, of which the player chooses the one to play. After a mission that beat a boss it
/// replays the unlock and moves the choice on.
class BossProgressBar : public MonoSingleton<BossProgressBar> {
public:
    static void Describe(Fields<BossProgressBar>& fields);

    void DisplayWorld(int world);
    void ShowBossKilled(int bossNumber);
    void SetBossSelected(int bossNumber, bool animate);
    BossIconDisplay* GetBossIconByBossNumber(int bossNumber) const;

    int SelectedBoss() const { return _selectedBoss; }

protected:
    void InternalInit() override;
    void InternalOnDestroy() override {}

private:
    void OnIconClicked(BossIconDisplay& icon);
    Routine BossKilled(int bossNumber);

    Ref<Image> _currentWorldImage;
    Ref<Image> _nextWorldImage;
    std::string _noNextWorldSprite;
    std::vector<Ref<BossIconDisplay>> _bossIcons;
    int _selectedBoss = 1;
    Ref<BossIconDisplay> _selectedIcon;
};

}  // namespace rotfang
