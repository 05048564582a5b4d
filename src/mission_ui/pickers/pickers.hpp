#pragma once

#include "data/sound/audio_clip_fx_pack.hpp"
#include "mission_ui/pickers/picker_screen.hpp"

#include <optional>

namespace rotfang {

class Image;
class Label;
class WeaponMetadata;

/// The abilities offered between rooms; keeps every pick of the mission, repeats included.
///
///     AbilityPickerScreen: {buttons: [Cards/A, Cards/B, Cards/C], titleText: Title, healthDisplayContainer: Health}
class AbilityPickerScreen final : public BasePickerScreen {
public:
    static void Describe(Fields<AbilityPickerScreen>& fields);
    static PickerEvents& Events();

    PickerEvents& KindEvents() const override { return Events(); }
    const char* KindName() const override { return "AbilityPickerScreen"; }

    /// Marks this opening as a challenge room's: its rerolls draw from the challenge-room odds.
    void DisplayStarRoom();
    bool IsStarRoom() const { return _isStarRoom; }
    const std::vector<IPickable*>& PickedAbilities() const { return _pickedAbilities; }

protected:
    void SlotFinishedSpinningInternal(const std::vector<IPickable*>& picks) override;
    std::vector<IPickable*> GenerateReroll(const std::vector<IPickable*>& currentMetadata) override;
    bool CanUseReroll(const std::vector<IPickable*>&) const override { return true; }
    void DisplayInternal(const std::vector<IPickable*>& metadata) override;
    void PickedInternalLogic(IPickable* picked) override;

private:
    Ref<SceneObject> _healthDisplayContainer;
    Ref<Image> _healthBarImage;
    Ref<Label> _healthText;
    Ref<SceneObject> _starRoomFx;
    std::vector<IPickable*> _pickedAbilities;
    bool _isStarRoom = false;
};

/// The weapon of the mission, offered at its start, and the epic weapons of the golden roll. The first
/// reroll of a mission is free.
class WeaponPickerScreen final : public BasePickerScreen {
public:
    static void Describe(Fields<WeaponPickerScreen>& fields);
    static PickerEvents& Events();
    static constexpr int MaxRerollDraws = 100;

    PickerEvents& KindEvents() const override { return Events(); }
    const char* KindName() const override { return "WeaponPickerScreen"; }

    static constexpr const char* MissionWeaponTitle = "Pick a weapon for this mission!";

    /// The opening at the mission's start: a draw of the mission's weapons.
    std::optional<Promise<>> DisplayMissionWeapons();
    void DisplayGoldenRoll();
    /// Three epic weapons of the catalogue, locked ones included, in random order.
    static std::vector<IPickable*> GenerateGoldenRollWeapons();
    bool IsGoldenRoll() const { return _isGoldenRoll; }

    /// What a reroll and the opening draw: tests put their own draw here.
    std::function<std::vector<IPickable*>()> Draw;

protected:
    std::vector<IPickable*> GenerateReroll(const std::vector<IPickable*>& currentMetadata) override;
    bool ShouldGiveFreeReroll() const override { return _isFreeReroll; }
    bool CanUseReroll(const std::vector<IPickable*>&) const override { return true; }
    void DisplayInternal(const std::vector<IPickable*>&) override { _isGoldenRoll = false; }
    void PickedInternalLogic(IPickable* picked) override;

private:
    std::vector<IPickable*> DrawOnce() const;

    std::optional<AudioClipFxPack> _pickClip;
    bool _isFreeReroll = true;
    bool _isGoldenRoll = false;
};

/// The permanent perks of the base screen, bought with perk points. Its offer and the price of its
/// rerolls are kept in the record, so the same three come back until a reroll or a pick; rerolls are paid
/// in gems, and the gems on show follow the balance while it is open.
///
///     MetaPerkPickerScreen: {buttons: [Cards/A, Cards/B, Cards/C], gemAmountText: Gems/Amount}
class MetaPerkPickerScreen final : public BasePickerScreen {
public:
    static void Describe(Fields<MetaPerkPickerScreen>& fields);
    static PickerEvents& Events();

    PickerEvents& KindEvents() const override { return Events(); }
    const char* KindName() const override { return "MetaPerkPickerScreen"; }

protected:
    std::vector<IPickable*> GenerateReroll(const std::vector<IPickable*>& currentMetadata) override;
    bool CanUseReroll(const std::vector<IPickable*>&) const override { return false; }
    void DisplayInternal(const std::vector<IPickable*>& metadata) override;
    void PickedInternalLogic(IPickable* picked) override;

private:
    void ShowGems(int gems);
    void StopFollowingGems();
    static void SetTopBarVisible(bool visible);

    Ref<Label> _gemAmountText;
    ListenerId _gemsListener = 0;
};

}  // namespace rotfang
