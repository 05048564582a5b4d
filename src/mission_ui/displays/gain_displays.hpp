#pragma once

#include "data/catalogues/rarity_type.hpp"
#include "engine/core/math.hpp"
#include "toolkit/core/mono_singleton.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace rotfang {

class Button;
class CanvasGroup;
class Damageable;
class Image;
class Label;
class UiSystem;

/// The coins collected in this mission, counted up whenever the counter is shown.
///
///     CollectedCurrencyDisplay: {text: Amount, tweenTime: 0.5}
class CollectedCurrencyDisplay final : public MonoSingleton<CollectedCurrencyDisplay> {
public:
    static void Describe(Fields<CollectedCurrencyDisplay>& fields);

    void Start() override;
    void OnEnabled() override;

    void OnCoinsCollected(int amount);

    int Amount() const { return _amount; }
    int DisplayedAmount() const { return _displayedAmount; }

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}

private:
    void CountUp();
    void Write(int value);

    Ref<Label> _text;
    float _tweenTime = 0.5f;
    int _amount = 0;
    int _displayedAmount = 0;
    bool _countOnEnable = false;
};

/// Takes a group of interface elements away while a room is fought and brings it back once it is cleared.
///
///     FadeUiOnCombat: {fadeDuration: 0.5}
class FadeUiOnCombat final : public Component {
public:
    static void Describe(Fields<FadeUiOnCombat>& fields);

    void Awake() override;

    void FadeOut();
    /// Any clear signal: the room, its objective, or the last enemy.
    void FadeIn();

private:
    void FadeTo(float alpha);

    float _fadeDuration = 0.5f;
    Ref<CanvasGroup> _canvasGroup;
    std::optional<float> _targetAlpha;
};

/// The chest the player just picked up, shown over a stopped game until the player taps it away.
///
///     ChestFoundDisplay: {chestImage: Chest, chestNameText: Name, rarityColors: [..4..]}
class ChestFoundDisplay final : public MonoSingleton<ChestFoundDisplay> {
public:
    static void Describe(Fields<ChestFoundDisplay>& fields);

    void Update() override;

    void Display(RarityType type);
    bool IsOpen() const { return _isOpen; }
    /// Reads the chest of every rarity at the density the popup draws it, so that a chest found in play
    /// shows without rasterising its picture then; returns how many were read for the first time.
    int WarmPictures(UiSystem& ui) const;

    /// The name of a rarity as players read it.
    static std::string_view RarityName(RarityType type);

protected:
    void InternalInit() override;
    void InternalOnDestroy() override {}

private:
    Routine Close();

    float _fadeTime = 0.5f;
    Ref<Image> _chestImage;
    Ref<Label> _chestNameText;
    std::vector<Color> _rarityColors;
    double _closeTime = 0;
    Ref<CanvasGroup> _canvasGroup;
    bool _isOpen = false;
    bool _isClosing = false;
};

/// The boss's health, named after the mission's boss.
///
///     BossHealthDisplay: {fillImage: Bar/Fill, bossNameText: Name}
class BossHealthDisplay final : public Component {
public:
    static void Describe(Fields<BossHealthDisplay>& fields);

    /// The boss name comes from the mission's world and boss numbers, not from the bound unit.
    void BindToBoss(Damageable& boss, int worldNumber, int bossNumber);
    /// Takes the numbers from the mission controller.
    void BindToBoss(Damageable& boss);

    bool IsBound() const { return _isBound; }
    float Fill() const;

private:
    Ref<Image> _fillImage;
    Ref<Label> _bossNameText;
    bool _isBound = false;
};

/// A toast naming the ability just picked, for a few seconds.
///
///     AbilityGainDisplay: {title: Title, description: Description, rarityColors: [..4..]}
class AbilityGainDisplay final : public MonoSingleton<AbilityGainDisplay> {
public:
    static void Describe(Fields<AbilityGainDisplay>& fields);

    void Start() override;

    /// The in-mission ability picker hands its pick here; a new pick restarts the toast.
    void Show(const std::string& name, const std::string& description, RarityType rarity);
    /// Takes the toast away at once; a new room does.
    void Stop();

protected:
    void InternalInit() override;
    void InternalOnDestroy() override {}

private:
    Routine Run();

    Ref<Label> _title;
    Ref<Label> _description;
    std::vector<Color> _rarityColors;
    float _fadeTime = 0.5f;
    float _displayTime = 5;
    Ref<CanvasGroup> _canvasGroup;
};

/// The card of a weapon the gun store unlocks, over a dark backdrop, until the player closes it.
///
///     WeaponUnlockedDisplay: {blocker: Backdrop, weapon: Card/Picture, closeButton: Card/Close, ...}
class WeaponUnlockedDisplay final : public MonoSingleton<WeaponUnlockedDisplay> {
public:
    static void Describe(Fields<WeaponUnlockedDisplay>& fields);

    void ShowGainedWeapon(const std::string& name, const std::string& picture);
    void Close();

    Event<> Closed;

protected:
    void InternalInit() override;
    void InternalOnDestroy() override {}

private:
    Routine Appear();

    Ref<CanvasGroup> _blocker;
    Ref<Image> _weapon;
    Ref<Button> _closeButton;
    Ref<SceneObject> _scaleContainer;
    Ref<Label> _weaponName;
};

/// One line of loot: a picture and an amount.
class LootDisplayItem final : public Component {
public:
    static void Describe(Fields<LootDisplayItem>& fields);

    void Bind(int amount);

private:
    Ref<Label> _amountText;
    Ref<Label> _typeText;
    Ref<Image> _image;
    Ref<Image> _innerImage;
};

}  // namespace rotfang
