#pragma once

#include "engine/core/event.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/template.hpp"

#include <span>
#include <vector>

namespace rotfang {

class BasePlayerProgressionMetadata;
class ProfileInfoPopup;
class SurvivorProfile;

/// A menu screen opened and closed by others, through its object's active state.
class BaseMetaScreen : public Component {
public:
    virtual void Open();
    virtual void Close();

    void Awake() override { AwakeInternal(); }

protected:
    virtual void AwakeInternal() {}
};

/// The armory's and the barracks' grid: a card for every item, owned ones first, then those that chests
/// can already hold, then those of later worlds. A tap on a card opens its popup; an upgrade bought there
/// redraws the card and plays the level-up show.
class ProfileDisplayMetaScreen : public BaseMetaScreen {
public:
    static void Describe(Fields<ProfileDisplayMetaScreen>& fields);

    void Close() override;
    /// However the tab is left, its popup does not wait for it to come back.
    void OnDisable() override;
    void DisplayProfiles(std::span<const BasePlayerProgressionMetadata* const> items);
    void DisplayInfo(SurvivorProfile& card);
    void DisplayInfo(const BasePlayerProgressionMetadata& item);
    void OnClickedWeaponPreview(const BasePlayerProgressionMetadata& item) { DisplayInfo(item); }

    const std::vector<Ref<SurvivorProfile>>& DisplayedProfiles() const { return _displayedProfiles; }
    ProfileInfoPopup& InfoPopup() const;

    /// The grid's order: by availability (owned, findable, later), then kind (survivors, then owned weapons
    /// by rarity, then weapons not owned), then unlocking world; stable within.
    static std::vector<const BasePlayerProgressionMetadata*> Ordered(
        std::span<const BasePlayerProgressionMetadata* const> items);

    Event<const BasePlayerProgressionMetadata&> Upgraded;

protected:
    void AwakeInternal() override;

private:
    void OnProfileClicked(SurvivorProfile& card);
    void OnItemUpgraded(const BasePlayerProgressionMetadata& item);

    AssetRef<Template> _profileTemplate;
    Ref<SceneObject> _profilePanelContainer;
    Ref<ProfileInfoPopup> _profileInfoPopup;
    std::vector<Ref<SurvivorProfile>> _displayedProfiles;
};

/// Feeds the armory's grid with every weapon of the catalogue.
class NewArmory : public Component {
public:
    static void Describe(Fields<NewArmory>& /*fields*/) {}
    void Start() override { RefreshWeaponDisplay(); }
    void RefreshWeaponDisplay();
};

/// Feeds the barracks' grid with every survivor of the catalogue.
class BarracksScreen : public Component {
public:
    static void Describe(Fields<BarracksScreen>& /*fields*/) {}
    void Start() override { RefreshSurvivors(); }
    void RefreshSurvivors();
};

}  // namespace rotfang
