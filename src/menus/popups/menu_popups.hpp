#pragma once

#include "toolkit/core/mono_singleton.hpp"

#include <string>

namespace rotfang {

class Button;
class Label;

/// Shown once, after the last world was passed: thanks the player, and its Continue grants one more
/// Legendary chest, which flies to the tab bar.
///
///     FinishedContentPopup: {continueButton: Panel/Continue}
class FinishedContentPopup : public MonoSingleton<FinishedContentPopup> {
public:
    static void Describe(Fields<FinishedContentPopup>& fields);

    void Open();
    void Close();
    void OnClickedContinue();

protected:
    void InternalInit() override;
    void InternalOnDestroy() override {}

private:
    Ref<Button> _continueButton;
};

/// Shown once after the stored record was found unreadable and started afresh: the tutorial counts as
/// passed, and a gem bonus makes up for what was lost.
///
///     CorruptedSaveBonusPopup: {gemText: Panel/Gems/Amount}
class CorruptedSaveBonusPopup : public MonoSingleton<CorruptedSaveBonusPopup> {
public:
    static void Describe(Fields<CorruptedSaveBonusPopup>& fields);
    static constexpr const char* GemReason = "Corrupted Save";

    void CheckForCorruptionAndDisplay();
    void Close();

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}

private:
    int _gemAmount = 5000;
    Ref<Label> _gemText;
};

}  // namespace rotfang
