/*
 * Applies each settings change to the in-memory record and to the running system at once, and
 * leaves saving to SettingsPopup::Close. The legal pages are screens looked up by link id in
 * LegalPages, which the settings buttons and HyperlinksView share. TermsPopup keeps its answer
 * apart from the record, in a preference field, and destroys itself once the terms are accepted.
 * The sound switch can also be applied without any popup, as the boot does after adopting a cloud
 * copy.
 */
#include "menus/settings_popup.hpp"

#include "data/record/player_state_controller.hpp"
#include "engine/audio/audio.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/joystick.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/toggle.hpp"
#include "menus/loading_screen.hpp"
#include "mission_ui/interface/player_joystick.hpp"
#include "toolkit/settings/player_prefs.hpp"

namespace rotfang {

namespace {

void SetAudioPaused(bool paused) {
    if (Audio* audio = Application::Current().FindSystem<Audio>()) {
        audio->SetPaused(paused);
    }
}

}  // namespace

// The keys must match the ids used by the links in label texts, since HyperlinksView looks up what
// was pressed here. A press on the id "TOS", for example, leads to Interface/Screens/Legal/Terms.
// A new map is built on each call, so callers may change theirs freely.
std::map<std::string, std::string> LegalPages::DefaultLinks() {
    return {{std::string(TermsId), "Interface/Screens/Legal/Terms"},
            {std::string(PrivacyId), "Interface/Screens/Legal/Privacy"},
            {std::string(PrivacyRequestId), "Interface/Screens/Legal/PrivacyRequest"}};
}

void LegalPages::Open(const std::string& screenPath) {
    ContentSystem::Current().Instantiate(screenPath);
}

void SettingsPopup::Describe(Fields<SettingsPopup>& fields) {
    fields.Inherit<MonoSingleton<SettingsPopup>>();
    fields.Required("soundToggle", &SettingsPopup::_soundToggle);
    fields.Required("vibrationToggle", &SettingsPopup::_vibrationToggle);
    fields.Required("qualityToggle", &SettingsPopup::_qualityToggle);
    fields.Required("sensitivitySlider", &SettingsPopup::_sensitivitySlider);
    fields.Required("privacyButton", &SettingsPopup::_privacyButton);
    fields.Required("termsButton", &SettingsPopup::_termsButton);
    fields.Method("Open", &SettingsPopup::Open);
    fields.Method("Close", &SettingsPopup::Close);
}

// Passes the state on in both directions, so it also resumes audio. That matters when it runs a
// second time: if the local record had sound off and the adopted one has it on, this call lifts
// the pause.
void SettingsPopup::SetupSoundActiveOnGameStart() {
    const bool muted = !PlayerStateController::GetState().Settings().SoundEnable;
    SetAudioPaused(muted);
    if (muted) {
        Log::Info("Game is muted, pausing all audio listener");
    }
}

// Handlers are attached before the stored values are put into the controls, so a change event
// raised by a setter runs through the same handlers and writes back the value just read.
// `settings` refers to the live record that those handlers modify.
void SettingsPopup::Start() {
    _soundToggle->ValueChanged.Add(this, &SettingsPopup::OnSound);
    _vibrationToggle->ValueChanged.Add(this, &SettingsPopup::OnVibration);
    _qualityToggle->ValueChanged.Add(this, &SettingsPopup::OnQuality);
    _sensitivitySlider->ValueChanged.Add(this, &SettingsPopup::OnSensitivity);
    _privacyButton->Clicked.Add(this, &SettingsPopup::OpenPrivacy);
    _termsButton->Clicked.Add(this, &SettingsPopup::OpenTerms);
    const SettingsState& settings = PlayerStateController::GetState().Settings();
    const float sensitivity = settings.Sensitivity();
    _soundToggle->SetIsOn(settings.SoundEnable);
    _vibrationToggle->SetIsOn(settings.VibrationEnable);
    _qualityToggle->SetIsOn(settings.IsHighQuality);
    _sensitivitySlider->SetValue(sensitivity);
}

void SettingsPopup::OnSound(bool on) {
    PlayerStateController::GetState().Settings().SoundEnable = on;
    // The record stores "sound on" while the audio system takes "paused", hence the inversion.
    SetAudioPaused(!on);
}

void SettingsPopup::OnVibration(bool on) {
    PlayerStateController::GetState().Settings().VibrationEnable = on;
}

void SettingsPopup::OnQuality(bool on) {
    PlayerStateController::GetState().Settings().IsHighQuality = on;
    // With no quality controller present, just the record changes.
    if (GameQualityController* quality = GameQualityController::Instance()) {
        quality->SetRendering(on);
    }
}

void SettingsPopup::OnSensitivity(float value) {
    PlayerStateController::GetState().Settings().SetSensitivity(std::clamp(value, 0.0f, 1.0f));
    if (PlayerJoystick* holder = PlayerJoystick::Instance()) {
        if (Joystick* joystick = holder->GetJoystick()) {
            joystick->SetSensitivity(value);
        }
    }
}

void SettingsPopup::OpenPrivacy() {
    // at() throws for an unknown id, so PrivacyId has to remain a key of DefaultLinks; the same
    // holds for TermsId below.
    LegalPages::Open(LegalPages::DefaultLinks().at(std::string(LegalPages::PrivacyId)));
}

void SettingsPopup::OpenTerms() {
    LegalPages::Open(LegalPages::DefaultLinks().at(std::string(LegalPages::TermsId)));
}

void SettingsPopup::Open() {
    GetSceneObject().SetActive(true);
}

void SettingsPopup::Close() {
    // The handlers above change the record in memory without saving it, so a new way of hiding
    // this popup needs its own save.
    PlayerStateController::Save(false);
    GetSceneObject().SetActive(false);
}

void TermsPopup::Describe(Fields<TermsPopup>& fields) {
    fields.Required("panel", &TermsPopup::_panel);
    fields.Required("quitButton", &TermsPopup::_quitButton);
    fields.Required("acceptButton", &TermsPopup::_acceptButton);
}

// Both the popup's object and its panel must be active in the hierarchy: a popup whose panel is
// hidden, or whose parent is switched off, does not count. An unset panel reference is skipped.
bool TermsPopup::IsShowing() {
    for (Scene* scene : Scenes().LoadedScenes()) {
        for (const TermsPopup* popup : scene->FindAll<TermsPopup>()) {
            const SceneObject* panel = popup->_panel.Get();
            if (popup->GetSceneObject().ActiveInHierarchy() && panel != nullptr && panel->ActiveInHierarchy()) {
                return true;
            }
        }
    }
    return false;
}

void TermsPopup::Start() {
    _didShowTOS.emplace(std::string(Key));
    // Terms accepted earlier remove the whole object before the panel is shown or a button is
    // wired. The return is needed because Destroy does not end this method.
    if (_didShowTOS->Value()) {
        Destroy(GetSceneObject());
        return;
    }
    _panel->SetActive(true);
    _quitButton->Clicked.Add(this, &TermsPopup::ExitGame);
    _acceptButton->Clicked.Add(this, &TermsPopup::Close);
}

void TermsPopup::Open() {
    _panel->SetActive(true);
}

void TermsPopup::Close() {
    // The field is created in Start, so a Close that comes earlier has to create it before
    // writing.
    if (!_didShowTOS) {
        _didShowTOS.emplace(std::string(Key));
    }
    _didShowTOS->SetValue(true);
    // Written out at once, so the answer does not wait for a later flush.
    PlayerPrefs::Store().Flush();
    Destroy(GetSceneObject());
}

void TermsPopup::ExitGame() {
    Application::Current().Quit();
}

void HyperlinksView::Describe(Fields<HyperlinksView>& fields) {
    fields.Required("linkText", &HyperlinksView::_linkText);
}

void HyperlinksView::Awake() {
    _links = LegalPages::DefaultLinks();
}

// Replaces the whole map and merges nothing: an empty map leaves no working links, while nullopt
// keeps the current ones. Call it after Awake, which would otherwise overwrite the given links
// with the defaults.
void HyperlinksView::Initialize(std::optional<std::map<std::string, std::string>> links) {
    if (links) {
        _links = std::move(*links);
    }
}

void HyperlinksView::OnPointerClick(const PointerEvent& event) {
    const std::optional<std::string> id = _linkText->LinkAt(event.position);
    if (!id) {
        return;
    }
    // An id without an entry is ignored, so a label may carry links that have no page.
    if (auto found = _links.find(*id); found != _links.end()) {
        LegalPages::Open(found->second);
    }
}

void LegalPage::Describe(Fields<LegalPage>& fields) {
    fields.Method("Close", &LegalPage::Close);
}

void LegalPage::Close() {
    Destroy(GetSceneObject());
}

}  // namespace rotfang
