#pragma once

#include "data/catalogues/rarity_type.hpp"
#include "data/record/economy_types.hpp"
#include "data/record/progression_state.hpp"
#include "engine/core/event.hpp"
#include "engine/ui/pointer_handler.hpp"
#include "toolkit/pools/object_pool.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace rotfang {

class BasePlayerProgressionMetadata;
class Button;
class Image;
class Label;
class SurvivorMetadata;

/// The card of one upgradable item, weapon or survivor, wherever the menus list or present one: its
/// picture (drawn from the item's own model), name, level and card progress, whether it is locked behind a
/// later world or not yet found, and a survivor's recharge with its countdown and gem price. Each card
/// template picks the optional parts it shows.
class SurvivorProfile : public PoolableBehaviour<SurvivorProfile>, public PointerHandler {
public:
    enum class DisplayElementType { Name = 1, Image = 2, Level = 4, Xp = 8, SurvivorExtra = 16, ReadyState = 32 };

    static void Describe(Fields<SurvivorProfile>& fields);

    /// Shows an item, with a given state in place of the stored one; no item clears the card.
    void SetProfile(const BasePlayerProgressionMetadata* item, const BasePlayerProgressionState* state = nullptr);
    /// Shows a state the card keeps as its own copy (the level-up and the chest show count on copies).
    void SetProfileCopy(const BasePlayerProgressionMetadata& item, std::unique_ptr<BasePlayerProgressionState> state);
    void Refresh() { SetProfile(Metadata()); }
    void ClearProfile() { SetProfile(nullptr); }
    void ShowAsSelected(bool selected);
    void SetNameVisible(bool visible);
    bool Shows(DisplayElementType element) const;

    void OnClickUpgrade();
    void OnClickReturn();
    void OnClickedHeal();
    void OnPointerClick(const PointerEvent& event) override;
    void OnPointerClick() { OnPointerClick(PointerEvent{}); }

    /// A coin or gem gain in place of an item.
    void DisplayResource(ResourceType type, int before);
    Routine AnimateResourceGain(int from, int to, float duration);
    /// Counts the shown state's cards up by `gained`, on the card's copy only.
    Routine AnimateLevelProgress(int gained);
    void UpdateXpDisplay(int cards, int needed, float animationTime);

    const BasePlayerProgressionMetadata* Metadata() const { return _metadata; }
    const BasePlayerProgressionState* State() const { return _state; }

    Event<SurvivorProfile&> ReturnClicked;
    Event<SurvivorProfile&> ProfileClicked;
    Event<SurvivorProfile&> ProfileSet;
    Event<SurvivorProfile&> Healed;

    void OnEnable() override;
    void OnDestroy() override;
    void ResetObject() override;
    void ClearEventListeners();

private:
    void RefreshXpStatus();
    void ListenToSurvivor(const SurvivorMetadata* survivor);
    void OnSurvivorTick(const SurvivorMetadata& survivor, int secondsUntilReady);
    void OnSurvivorModified(const SurvivorMetadata& survivor);
    void ShowPictures(const std::string& sprite, Color color = Color::White);

    std::vector<DisplayElementType> _displayedElements;
    std::vector<Ref<Image>> _profileImages;
    Ref<Label> _levelText;
    Ref<Label> _xpText;
    Ref<Label> _nameText;
    Ref<SceneObject> _levelProgressContainer;
    Ref<SceneObject> _upgradeReadyContainer;
    Ref<Image> _xpBar;
    Ref<SceneObject> _xpContainer;
    Ref<SceneObject> _levelContainer;
    Ref<SceneObject> _selectedContainer;
    Ref<SceneObject> _notReadyContainer;
    Ref<Button> _healButton;
    Ref<SceneObject> _missingContainer;
    Ref<SceneObject> _lockedContainer;
    Ref<Label> _unlockedLevelText;
    Ref<Label> _readyTimerText;
    Ref<Label> _healCostText;
    float _xpGainTime = 1;
    float _maxXpGainTime = 1;
    std::vector<Ref<Image>> _borderImages;
    /// An item of a later world shows as a silhouette in this colour.
    Color _lockedPictureColor = Color::White;
    std::string _levelFormat = "LEVEL {0}";
    std::string _worldFormat = "WORLD {0}";

    bool _isInit = false;
    const BasePlayerProgressionMetadata* _metadata = nullptr;
    const BasePlayerProgressionState* _state = nullptr;
    std::unique_ptr<BasePlayerProgressionState> _ownState;
    const SurvivorMetadata* _listenedSurvivor = nullptr;
    int _tickListener = 0;
    int _modifiedListener = 0;
};

/// Colours a weapon card by the weapon's rarity: the frame of its card bar, the bar's fill and the
/// background behind its picture.
class WeaponItemDisplay : public Component {
public:
    static void Describe(Fields<WeaponItemDisplay>& fields);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnProfileSet(SurvivorProfile& profile);

    Ref<Image> _xpBorder;
    Ref<Image> _xpFill;
    std::map<RarityType, std::string> _borderByRarity;
    std::map<RarityType, Color> _fillColorByRarity;
    std::vector<Ref<Image>> _imageMaterialChange;
    std::map<RarityType, Color> _backgroundMaterialByRarity;
    Ref<Image> _availableImage;
    std::map<RarityType, Color> _imageMaterialByRarity;
    Ref<SurvivorProfile> _profile;
    ListenerId _listener = 0;
};

/// Adds an "add" button and an extension panel to a card, for the slots that take an item.
class ExtensionAddProfile : public Component {
public:
    static void Describe(Fields<ExtensionAddProfile>& fields);

    SurvivorProfile* GetSurvivorProfile() const { return _survivorProfile.Get(); }
    void ShowExtension();
    void HideExtension();

    void Start() override;
    void OnDestroy() override;

    Event<ExtensionAddProfile&> AddedProfile;
    Event<ExtensionAddProfile&> RemovedProfile;

private:
    Ref<SurvivorProfile> _survivorProfile;
    Ref<Button> _addButton;
    Ref<SceneObject> _extension;
};

}  // namespace rotfang
