#pragma once

#include "engine/content/asset_ref.hpp"
#include "engine/core/ref.hpp"
#include "toolkit/core/mono_singleton.hpp"

namespace rotfang {

class BaseAbilityMetadata;
class Button;
class Image;
class Label;
class Template;

/// The mission's hidden cheat menu for testing: a quick series of four taps on its debug button opens
/// it; it moves on a room, heals or kills the player, kills every enemy and rolls abilities. It exists
/// only under --debug; otherwise its object is switched off.
class CheatMenu final : public MonoSingleton<CheatMenu> {
public:
    /// Taps further apart than this, in seconds of game time, start a new series.
    static constexpr float QuickTap = 0.3f;
    static constexpr int TapsToOpen = 4;
    static constexpr int RolledAbilities = 3;
    static constexpr const char* RollTitle = "Cheater";

    static void Describe(Fields<CheatMenu>& fields);

    void Click();
    void OnClickedClose();
    void OnClickedMoveRoom();
    void OnClickHeal();
    void OnKillPlayer();
    void OnClickKillAll();
    void OnClickRollAbilities();

protected:
    void InternalInit() override;
    void InternalOnDestroy() override {}

private:
    /// A boss's entrance switches the fight's units off while it plays, and nothing may be done to a unit
    /// that is off: a cheat that acts on the fight ends the entrance first, as a skip would.
    static void EndBossEntrance();

    Ref<SceneObject> _popup;
    Ref<Button> _debugButton;
    Ref<Button> _closeButton;
    Ref<Button> _moveRoomButton;
    Ref<Button> _healButton;
    Ref<Button> _killAllButton;
    Ref<Button> _abilitiesButton;
    Ref<Button> _killButton;
    int _clicks = 0;
    double _lastClickTime = -1e9;
};

/// The cheat menu's list of every ability of the catalogue, each a button that gives it to the player.
class AbilityCheatMenu final : public MonoSingleton<AbilityCheatMenu> {
public:
    static void Describe(Fields<AbilityCheatMenu>& fields);

protected:
    /// Fills the list the first time it becomes active.
    void InternalInit() override;
    void InternalOnDestroy() override {}

private:
    /// A row, made once for each ability; it carries an `AbilityCheatItem`.
    AssetRef<Template> _item;
    Ref<SceneObject> _container;
};

/// One row of the ability list: the ability's name and picture; a tap activates it on the player when it
/// may be picked.
class AbilityCheatItem final : public QuillBehaviour {
public:
    static void Describe(Fields<AbilityCheatItem>& fields);

    void Awake() override;
    void Bind(const BaseAbilityMetadata& ability);
    void OnClicked();

private:
    Ref<Label> _text;
    Ref<Image> _image;
    const BaseAbilityMetadata* _ability = nullptr;
};

}  // namespace rotfang
