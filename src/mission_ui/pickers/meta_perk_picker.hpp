#pragma once

#include "mission_ui/pickers/picker_button.hpp"
#include "mission_ui/pickers/picker_screen.hpp"

namespace rotfang {

/// The permanent perks offered on the town hall for perk points. Its rerolls and offer seed live in the
/// record, so an offer comes back the same until a perk is picked.
///
///     MetaPerkPickerScreen: {buttons: [Cards/A, Cards/B, Cards/C], titleText: Title, gemAmountText: Gems/Amount}
class MetaPerkPickerScreen final : public BasePickerScreen {
public:
    static void Describe(Fields<MetaPerkPickerScreen>& fields);
    static PickerEvents& Events();

    PickerEvents& KindEvents() const override { return Events(); }
    const char* KindName() const override { return "MetaPerkPickerScreen"; }
    void OnDestroy() override;

protected:
    std::vector<IPickable*> GenerateReroll(const std::vector<IPickable*>& currentMetadata) override;
    bool CanUseReroll(const std::vector<IPickable*>&) const override { return false; }
    void DisplayInternal(const std::vector<IPickable*>& metadata) override;
    void PickedInternalLogic(IPickable* picked) override;

private:
    void ShowGems();
    void StopFollowingGems();
    void SetTopBarActive(bool isActive);

    Ref<Label> _gemAmountText;
    ListenerId _gemsListener = 0;
};

/// A card of the meta-perk picker.
class MetaPerkPickerButton final : public BasePickerButton {
public:
    static void Describe(Fields<MetaPerkPickerButton>& fields) { fields.Inherit<BasePickerButton>(); }

protected:
    void BindInternal(IPickable*) override {}
    std::vector<std::string> GetSlotMissedSprites() override;
    std::string SpriteOf(const IPickable& data) const override;
};

}  // namespace rotfang
