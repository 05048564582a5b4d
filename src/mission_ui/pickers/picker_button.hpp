#pragma once

#include "data/catalogues/rarity_type.hpp"
#include "engine/content/fields.hpp"
#include "engine/core/event.hpp"
#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/pointer_handler.hpp"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace rotfang {

class IPickable;
class Image;
class Label;
class SlotDisplay;
class UiSystem;

/// One choice of a picker: a reel behind a tap target. The reel spins through filler pictures and stops
/// on the choice; only then do its name and rarity show and a tap take it.
///
///     PickerButton: {title: Name, slotDisplay: Reel, background: Card, rarityText: Rarity}
class BasePickerButton : public Component, public PointerHandler {
public:
    static void Describe(Fields<BasePickerButton>& fields);

    void OnPointerClick(const PointerEvent& event) override;

    /// Puts a choice on the card and spins the reel; reel `index` runs longer, so reels stop in turn.
    void Bind(IPickable* data, int index);
    void TryInit();

    /// Reads every picture the card's code may give it, so that no offer is the first to draw one: the
    /// backdrops of the rarities and the pictures of every choice its reel may show. Gives how many it read.
    int WarmPictures(UiSystem& ui) const;
    /// Makes the cells of the longest spin its reel may make as the card at `index` of its screen, so that
    /// no offer copies them. Gives how many it made.
    int WarmReel(int index);

    IPickable* BoundData() const { return _boundData; }
    Image* Background() const { return _background.Get(); }
    bool IsSpinnig() const;
    bool CanClick() const { return _canClick; }

    Event<IPickable*> Clicked;
    Event<> FinishedSpinning;

protected:
    virtual void StartedAnimation() {}
    virtual void FinishedAnimation() {}
    virtual void BindInternal(IPickable* data) = 0;
    /// The pictures the reel shows before the choice.
    virtual std::vector<std::string> GetSlotMissedSprites() = 0;
    /// The choice's own picture.
    virtual std::string SpriteOf(const IPickable& data) const = 0;
    /// The pictures of every choice the reel may show, where they are picture files.
    virtual std::vector<std::string> PicturesOfEveryChoice() const { return {}; }

private:
    void ReelStopped(std::uint64_t bind);

    Ref<Label> _title;
    Ref<SlotDisplay> _slotDisplay;
    float _spinTime = 0.15f;
    int _baseSpinAmounts = 2;
    int _extraSpinAmountPerReel = 1;
    Ref<Image> _background;
    Ref<Label> _rarityText;
    std::string _baseBackground;
    Color _backgroundStartingColor = Color::White;
    /// The reel's picture as authored, shown again when a rarity has no tint of its own.
    Color _displayedImageColor = Color::White;
    bool _canClick = false;
    bool _isInit = false;
    IPickable* _boundData = nullptr;
    std::uint64_t _bind = 0;
};

/// A card of the ability picker.
class AbilityPickerButton final : public BasePickerButton {
public:
    static void Describe(Fields<AbilityPickerButton>& fields) { fields.Inherit<BasePickerButton>(); }

protected:
    void BindInternal(IPickable*) override {}
    /// Up to three other abilities the player could be offered, in random order.
    std::vector<std::string> GetSlotMissedSprites() override;
    std::string SpriteOf(const IPickable& data) const override;
    std::vector<std::string> PicturesOfEveryChoice() const override;
};

class Button;
class WeaponMetadata;

/// A card of the weapon picker: the reel, the weapon's level and a button to its numbers.
class WeaponPickerButton final : public BasePickerButton {
public:
    static void Describe(Fields<WeaponPickerButton>& fields);

    void Awake() override;

    /// The picture a weapon is shown with: its card picture, the same as on the menus' cards.
    static std::string WeaponSprite(const WeaponMetadata& weapon);
    /// The level a weapon shows: the stored one, counting an unowned weapon as level 1.
    static int ShownLevel(const WeaponMetadata& weapon);

protected:
    void StartedAnimation() override;
    void FinishedAnimation() override;
    void BindInternal(IPickable* data) override;
    std::vector<std::string> GetSlotMissedSprites() override;
    std::string SpriteOf(const IPickable& data) const override;

private:
    Ref<Label> _level;
    Ref<Button> _infoButton;
    /// The reel's window, lit in the colour of the choice's rarity once its reel stops, and in its own
    /// colour while the reel turns through the other weapons.
    Ref<Image> _window;
    std::map<RarityType, Color> _windowColorByRarity;
    std::optional<Color> _windowStartingColor;
    WeaponMetadata* _data = nullptr;
};

/// A card of the meta-perk picker of the base screen.
class MetaPerkPickerButton final : public BasePickerButton {
public:
    static void Describe(Fields<MetaPerkPickerButton>& fields) { fields.Inherit<BasePickerButton>(); }

protected:
    void BindInternal(IPickable*) override {}
    /// Up to three other perks, in random order.
    std::vector<std::string> GetSlotMissedSprites() override;
    std::string SpriteOf(const IPickable& data) const override;
    std::vector<std::string> PicturesOfEveryChoice() const override;
};

}  // namespace rotfang
