#pragma once

#include "data/sound/audio_clip_fx_pack.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "toolkit/core/mono_singleton.hpp"

#include <string>
#include <vector>

namespace rotfang {

class Button;
class CameraBrain;
class Canvas;
class Image;
class Label;
class Survivor;
class VirtualCamera;

/// The moment a survivor is found: the game stops, the camera swings onto the survivor, and a card gives
/// the survivor's name and special ability until the player closes it; then the camera glides back to the
/// player over a second. Rooms and sequences start it through the survivor (`Found`).
class FoundSurvivorCutsceneController final : public MonoSingleton<FoundSurvivorCutsceneController> {
public:
    static constexpr const char* DefaultAbilityTextFormat = "<b><size=+10>{0}</size></b>\n{1}";
    static constexpr int SurvivorCameraPriority = 100;
    static constexpr float BlendBackTime = 1;

    static void Describe(Fields<FoundSurvivorCutsceneController>& fields);

    void SurvivorFound(Survivor& survivor);
    void Close();

    bool IsShown() const { return _shown; }
    bool IsClosing() const { return _closing; }
    const Survivor* Shown() const { return _survivor.Get(); }

protected:
    void InternalInit() override;
    void InternalOnDestroy() override;

private:
    static Routine ShowRoutine(Ref<FoundSurvivorCutsceneController> self);
    static Routine SwitchBackRoutine(Ref<FoundSurvivorCutsceneController> self);
    void SetInterfaceEnabled(bool enabled);
    void SetRoomConfinerEnabled(bool enabled);

    Ref<CameraBrain> _brain;
    Ref<VirtualCamera> _regularCamera;
    Ref<VirtualCamera> _survivorCamera;
    std::vector<Ref<Canvas>> _uiElements;
    Ref<SceneObject> _survivorFoundUi;
    Ref<Label> _survivorNameText;
    Ref<Image> _specialAbilityImage;
    Ref<Label> _specialAbilityText;
    std::string _abilityTextFormat = DefaultAbilityTextFormat;
    Ref<Button> _closeButton;
    AudioClipFxPack _maleFxPack;
    AudioClipFxPack _femaleFxPack;

    Ref<Survivor> _survivor;
    bool _shown = false;
    bool _closing = false;
    RoutineId _routine = 0;
};

}  // namespace rotfang
