/*
 * Makes the mission's cutscenes, bars, damage numbers, effects and sounds available to authored
 * content by name. Nearly all of it is a run of RegisterComponent calls that pair a class with a
 * string in the caller's registry. Three calls among them register no component: they expose clip
 * events, sequence signals and one member function, and take no registry argument. Nothing is
 * instantiated here.
 */
#include "mission_ui/mission_ui_types.hpp"

#include "combat/units/survivor.hpp"
#include "engine/animation/animatable.hpp"
#include "engine/scene/component_types.hpp"
#include "mission_ui/bars/ammo_display.hpp"
#include "mission_ui/bars/player_bar.hpp"
#include "mission_ui/bars/unit_bar.hpp"
#include "mission_ui/cutscenes/boss_cutscene_controller.hpp"
#include "mission_ui/cutscenes/chromatic_cutscene_controller.hpp"
#include "mission_ui/cutscenes/found_survivor_cutscene_controller.hpp"
#include "mission_ui/damage_numbers/damage_indicator.hpp"
#include "mission_ui/damage_numbers/damage_indicator_controller.hpp"
#include "mission_ui/game_fx/base_game_effect.hpp"
#include "mission_ui/game_fx/game_fx_provider.hpp"
#include "mission_ui/hit_stop/freeze_frame_fx_controller.hpp"
#include "mission_ui/model_fx/bullet_trail.hpp"
#include "mission_ui/model_fx/gun_muzzle_fx.hpp"
#include "mission_ui/model_fx/model_variants.hpp"
#include "mission_ui/model_fx/player_fx.hpp"
#include "mission_ui/model_fx/weapon_shell_fx.hpp"
#include "mission_ui/renderer_fx/flickering_renderers.hpp"
#include "mission_ui/renderer_fx/hit_reactions.hpp"
#include "mission_ui/renderer_fx/renderer_flashes.hpp"
#include "mission_ui/sound/feedback_sounds.hpp"
#include "mission_ui/sound/game_sound_controller.hpp"
#include "mission_ui/sound/special_weapon_sounds.hpp"
#include "mission_ui/sound/weapon_sound_controllers.hpp"
#include "mission_ui/world/curved_world_object.hpp"
#include "mission_ui/world/mesh_tiler.hpp"
#include "mission_ui/world/shadow_camera.hpp"

namespace rotfang {

// Does not call RegisterMissionInterfaceTypes, which files the pickers, the screens and the
// joystick, so a program that wants both sets has to call both. Class and string are given
// separately and the compiler does not compare them; when a class is renamed, keeping the string
// keeps existing content valid.
void RegisterMissionUiTypes(TypeRegistry& types) {
    RegisterComponent<BossCutsceneInstance>(types, "BossCutsceneInstance");
    RegisterComponent<BossCutsceneController>(types, "BossCutsceneController");
    RegisterComponent<BossBannerUi>(types, "BossBannerUi");
    RegisterComponent<FoundSurvivorCutsceneController>(types, "FoundSurvivorCutsceneController");
    RegisterComponent<ChromaticCutsceneController>(types, "ChromaticCutsceneController");
    RegisterComponent<DamageIndicator>(types, "DamageIndicator");
    RegisterComponent<DamageIndicatorController>(types, "DamageIndicatorController");
    RegisterComponent<UnitBar>(types, "UnitBar");
    RegisterComponent<UnitBarFactory>(types, "UnitBarFactory");
    RegisterComponent<PlayerBar>(types, "PlayerBar");
    RegisterComponent<AmmoDisplay>(types, "AmmoDisplay");
    RegisterComponent<FreezeFrameFxController>(types, "FreezeFrameFxController");
    RegisterComponent<FlickeringRenderers>(types, "FlickeringRenderers");
    RegisterComponent<FlickeringRendererIgnore>(types, "FlickeringRendererIgnore");
    RegisterComponent<DamageableHitFlickerEffect>(types, "DamageableHitFlickerEffect");
    RegisterComponent<PlayerHitFlickerEffect>(types, "PlayerHitFlickerEffect");
    RegisterComponent<DamageableHitSquishEffect>(types, "DamageableHitSquishEffect");
    RegisterComponent<FlashRenderersTimeIndication>(types, "FlashRenderersTimeIndication");
    RegisterComponent<FlashRenderersPulsate>(types, "FlashRenderersPulsate");
    RegisterComponent<BaseGameEffect>(types, "BaseGameEffect");
    RegisterComponent<HitEffect>(types, "HitEffect");
    RegisterComponent<GameFxProvider>(types, "GameFxProvider");
    RegisterComponent<BloodSplatterController>(types, "BloodSplatterController");
    RegisterComponent<CriticalHitFxController>(types, "CriticalHitFxController");
    RegisterComponent<GameSoundController>(types, "GameSoundController");
    RegisterComponent<CurvedWorldObject>(types, "CurvedWorldObject");
    RegisterComponent<ShadowCamera>(types, "ShadowCamera");
    RegisterComponent<MeshTiler>(types, "MeshTiler");
    RegisterComponent<GunMuzzleFx>(types, "GunMuzzleFx");
    // FlamethrowerFireFx takes over the fields of GunMuzzleFx through Inherit in its Describe, but
    // that does not file it under a name. It needs this line of its own beside the one for its
    // base.
    RegisterComponent<FlamethrowerFireFx>(types, "FlamethrowerFireFx");
    RegisterComponent<WeaponShellFx>(types, "WeaponShellFx");
    // This string is the outer key in `BulletTrail: {glowParticleSystem: Glow}`; the key inside
    // the braces comes from BulletTrail::Describe. Changing either means changing the content that
    // uses it.
    RegisterComponent<BulletTrail>(types, "BulletTrail");
    RegisterComponent<PlayerHealFx>(types, "PlayerHealFx");
    RegisterComponent<PlayerHitVibration>(types, "PlayerHitVibration");
    RegisterComponent<WeaponVibration>(types, "WeaponVibration");
    RegisterComponent<HumanoidAnimationListener>(types, "HumanoidAnimationListener");
    // This call and the next are static functions of classes registered above. Keeping them here
    // means that whoever registers the types exposes their events and signals as well; without
    // them the classes would still be registered, but this function would no longer expose what
    // they offer.
    HumanoidAnimationListener::ExposeClipEvents();
    BossCutsceneInstance::ExposeSequenceSignals();
    // Survivor is not registered in this function; only its member function is exposed, under a
    // name that carries no class. The string and the member pointer are independent, so renaming
    // the method in C++ changes the pointer and can leave the name alone.
    ComponentFunctions::Expose("Found", &Survivor::Found);
    RegisterComponent<SkinVariation>(types, "SkinVariation");
    // The sound controllers for particular weapons have names of their own next to this general
    // one, so the name written in content decides which class is meant.
    RegisterComponent<WeaponSoundController>(types, "WeaponSoundController");
    RegisterComponent<FlamethrowerSoundController>(types, "FlamethrowerSoundController");
    RegisterComponent<MinigunSoundController>(types, "MinigunSoundController");
    RegisterComponent<M1GarandSoundController>(types, "M1GarandSoundController");
    RegisterComponent<PerBulletLoadSoundController>(types, "PerBulletLoadSoundController");
    RegisterComponent<UnitSoundController>(types, "UnitSoundController");
    RegisterComponent<ProjectileSoundController>(types, "ProjectileSoundController");
    RegisterComponent<HitConfirmationSoundController>(types, "HitConfirmationSoundController");
    RegisterComponent<ClickSoundController>(types, "ClickSoundController");
    RegisterComponent<ClickSoundTap>(types, "ClickSoundTap");
}

}  // namespace rotfang
