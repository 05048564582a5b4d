#pragma once

#include "engine/content/asset_ref.hpp"
#include "engine/scene/template.hpp"
#include "toolkit/core/quill_behaviour.hpp"

#include <string>

namespace rotfang {

class Button;
class Image;
class Label;
class MetaPerkMetadata;
class MetaPerkPickerScreen;

/// One tile of the town hall's perk list: the perk's rarity always, its name, level and picture once it
/// was picked, a hidden picture before.
///
///     MetaPerkDisplay: {title: Name, background: ., rarityText: Rarity, upgradeLevelText: Level, image: Icon}
class MetaPerkDisplay : public Component {
public:
    static void Describe(Fields<MetaPerkDisplay>& fields);

    void Display(const MetaPerkMetadata& perk);
    const MetaPerkMetadata* Perk() const { return _perk; }

private:
    Ref<Label> _title;
    Ref<Image> _background;
    Ref<Label> _rarityText;
    Ref<Label> _upgradeLevelText;
    Ref<Image> _image;
    std::string _undiscoveredSprite = "Interface/Icons/Lock.svg";
    const MetaPerkMetadata* _perk = nullptr;
};

/// The town hall tab, where perk points are spent: the points left, the button that opens the meta-perk
/// picker on the current offer of three, and every meta perk with how often it was picked.
///
///     MainBaseController: {perkText: Points, gainPerkButton: Gain, metaPerkContainer: List/Grid,
///                          metaPerkDisplayTemplate: Interface/Menus/TownHall/PerkTile, metaPerkPicker: /Popups/Perks}
class MainBaseController : public QuillBehaviour {
public:
    static void Describe(Fields<MainBaseController>& fields);

    void Start() override;

    void Open();
    void Close();

    void Init();
    void UpdatePerkDisplay();
    void PopulateMetaPerks();
    void OnClickedGainPerk();

    /// The perks in the order the list shows them.
    static std::vector<const MetaPerkMetadata*> OrderedPerks();

private:
    Ref<Label> _perkText;
    std::string _perkTextFormat = "perk points: <#07D48D>{0}</color>";
    Ref<Button> _gainPerkButton;
    Ref<SceneObject> _metaPerkContainer;
    AssetRef<Template> _metaPerkDisplayTemplate;
    Ref<SceneObject> _perkButtonGlow;
    Ref<MetaPerkPickerScreen> _metaPerkPicker;
    bool _isBound = false;

protected:
    void OnEnabled() override;
};

}  // namespace rotfang
