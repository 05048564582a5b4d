#pragma once

#include "engine/ui/pointer_handler.hpp"
#include "toolkit/core/mono_singleton.hpp"
#include "toolkit/settings/player_pref_field.hpp"

#include <map>
#include <optional>
#include <string>

namespace rotfang {

class Button;
class Label;
class Slider;
class Toggle;

/// The pages about the player's data and the terms, shipped with the game and opened inside it.
class LegalPages {
public:
    static constexpr std::string_view TermsId = "TOS";
    static constexpr std::string_view PrivacyId = "PP";
    static constexpr std::string_view PrivacyRequestId = "PS";

    /// Link id to the page's screen.
    static std::map<std::string, std::string> DefaultLinks();
    /// Opens the screen of a page over the active scene.
    static void Open(const std::string& screenPath);
};

/// Sound, vibration, quality and control sensitivity, and the links to the legal pages. Changes take effect
/// at once; closing saves the record.
class SettingsPopup : public MonoSingleton<SettingsPopup> {
public:
    static void Describe(Fields<SettingsPopup>& fields);

    /// The start-up sound switch: pauses all audio when the stored settings have sound off.
    static void SetupSoundActiveOnGameStart();

    void Open();
    void Close();

    void OnSound(bool on);
    void OnVibration(bool on);
    void OnQuality(bool on);
    void OnSensitivity(float value);
    void OpenPrivacy();
    void OpenTerms();

    void Start() override;

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}

private:
    Ref<Toggle> _soundToggle;
    Ref<Toggle> _vibrationToggle;
    Ref<Toggle> _qualityToggle;
    Ref<Slider> _sensitivitySlider;
    Ref<Button> _privacyButton;
    Ref<Button> _termsButton;
};

/// On the first start of the main menu: accept the terms, or quit.
class TermsPopup : public Component {
public:
    static constexpr std::string_view Key = "DidShowTOS";

    static void Describe(Fields<TermsPopup>& fields);
    /// Whether the terms stand over the menus of a loaded scene, waiting for an answer.
    static bool IsShowing();

    void Start() override;
    void Open();
    void Close();
    void ExitGame();

private:
    Ref<SceneObject> _panel;
    Ref<Button> _quitButton;
    Ref<Button> _acceptButton;
    std::optional<BooleanPlayerPrefField> _didShowTOS;
};

/// A label with links: a press on one opens its page.
class HyperlinksView : public Component, public PointerHandler {
public:
    static void Describe(Fields<HyperlinksView>& fields);

    void Awake() override;
    void Initialize(std::optional<std::map<std::string, std::string>> links);
    void OnPointerClick(const PointerEvent& event) override;

private:
    Ref<Label> _linkText;
    std::map<std::string, std::string> _links;
};

/// A legal page's screen: its close button removes it.
class LegalPage : public Component {
public:
    static void Describe(Fields<LegalPage>& fields);
    void Close();
};

}  // namespace rotfang
