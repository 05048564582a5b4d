/*
 * Drives the mission's coin counter, combat fader, chest popup, boss bar, ability toast, weapon
 * card and loot line. Most of them wait for a mission event or a direct call, write their labels
 * and pictures, and then animate through a routine on their own scene object. Those that hide
 * themselves make the object active before starting the routine, and stop earlier routines first
 * so that two tweens never write the same value. The chest popup also holds the game's time while
 * it is open, and so waits on real time.
 */
#include "mission_ui/displays/gain_displays.hpp"

#include "combat/abilities/ability_metadata.hpp"
#include "combat/health/damageable.hpp"
#include "data/catalogues/game_worlds_metadata.hpp"
#include "data/catalogues/sprite_access.hpp"
#include "engine/core/enum_names.hpp"
#include "engine/core/number_format.hpp"
#include "engine/core/time.hpp"
#include "engine/platform/input.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/ui_system.hpp"
#include "mission_ui/hit_stop/freeze_frame_fx_controller.hpp"
#include "mission_ui/hit_stop/modal_time.hpp"
#include "mission_ui/interface/game_ui_controller.hpp"
#include "mission_ui/pickers/pickers.hpp"
#include "missions/enemies/room_enemy_controller.hpp"
#include "missions/loot/loot_generation_controller.hpp"
#include "missions/mission_controller.hpp"
#include "missions/objectives/room_objective_controller.hpp"
#include "missions/rooms/room_provider.hpp"
#include "toolkit/tweens/fast_tween.hpp"

#include <fmt/format.h>
#include <algorithm>
#include <cctype>

namespace rotfang {

// Coin counter.

void CollectedCurrencyDisplay::Describe(Fields<CollectedCurrencyDisplay>& fields) {
    fields.Inherit<MonoSingleton<CollectedCurrencyDisplay>>();
    fields.Required("text", &CollectedCurrencyDisplay::_text);
    fields.Add("tweenTime", &CollectedCurrencyDisplay::_tweenTime);
}

void CollectedCurrencyDisplay::Start() {
    if (LootGenerationController* loot = LootGenerationController::Instance()) {
        loot->CollectedCoins.Add(this, &CollectedCurrencyDisplay::OnCoinsCollected);
    }
    // The zero is written only if nothing has been counted yet, so coins reported before Start
    // keep their text.
    if (_displayedAmount == 0 && _amount == 0) {
        _text->SetText("0");
    }
}

void CollectedCurrencyDisplay::OnEnabled() {
    // Coins that came in while the counter was hidden left this flag set; the count-up they are
    // owed runs now.
    if (_countOnEnable) {
        CountUp();
    }
}

void CollectedCurrencyDisplay::OnCoinsCollected(int amount) {
    _amount += amount;
    // Ends a count still running, and the next one goes on from the number on screen. With 100
    // shown on the way to 150, 30 more coins make the total 180 and the new count runs from 100 to
    // 180.
    StopAllRoutines();
    if (GetSceneObject().ActiveInHierarchy()) {
        CountUp();
    } else {
        _countOnEnable = true;
    }
}

void CollectedCurrencyDisplay::CountUp() {
    _countOnEnable = false;
    // Always toward the total as it stands now: a total remembered while hidden may be old by the time
    // the counter shows again.
    StartRoutine(FastTween::Tween(_displayedAmount, _amount, _tweenTime, [this](int value) { Write(value); }));
}

void CollectedCurrencyDisplay::Write(int value) {
    // Kept in step with the label at every tween step, since the next count starts from this
    // value.
    _displayedAmount = value;
    _text->SetText(FormatNumber(value));
}

// Combat fader.

void FadeUiOnCombat::Describe(Fields<FadeUiOnCombat>& fields) {
    fields.Add("fadeDuration", &FadeUiOnCombat::_fadeDuration);
}

void FadeUiOnCombat::Awake() {
    _canvasGroup = GetSceneObject().GetComponent<CanvasGroup>();
    // The fades work on a canvas group, so one is added where the object has none.
    if (!_canvasGroup) {
        _canvasGroup = GetSceneObject().AddComponent<CanvasGroup>();
    }
    if (IRoomProvider* provider = RoomProvider::Current()) {
        provider->NewRoomFullyGenerated().Add(this, [this](RoomInstance&) { FadeOut(); });
        provider->RoomCleared().Add(this, &FadeUiOnCombat::FadeIn);
    }
    if (RoomEnemyController* enemies = RoomEnemyController::Instance()) {
        enemies->AllEnemiesKilled.Add(this, &FadeUiOnCombat::FadeIn);
    }
    // A boss, sewer or bonus objective is met before the room's loot is in and the room clears.
    if (RoomObjectiveController* objectives = RoomObjectiveController::Instance()) {
        objectives->RoomObjectiveCleared.Add(this, &FadeUiOnCombat::FadeIn);
    }
}

void FadeUiOnCombat::FadeOut() {
    FadeTo(0);
}

void FadeUiOnCombat::FadeIn() {
    // A clear that lands while the fade-out still runs must bring the group back too, or it would stay
    // hidden for the whole clear: the group counts as hidden once it is heading for 0.
    const bool hiddenOrHiding = !GetSceneObject().ActiveSelf() || _targetAlpha == 0.0f;
    // Before the first fade the target is empty, which is not equal to 0, so a clear signal on a
    // visible group does nothing.
    if (hiddenOrHiding) {
        FadeTo(1);
    }
}

void FadeUiOnCombat::FadeTo(float alpha) {
    // One cleared room can send several clear signals; a repeat toward the same alpha must not
    // restart the fade.
    if (_targetAlpha == alpha) {
        return;
    }
    const float from = _canvasGroup->Alpha();
    // The first fade starts from the far end whatever alpha the group has: 1 when going to 0.
    // Later ones start from the present alpha, so a fade-out interrupted at 0.4 turns back from
    // 0.4 without a jump.
    const bool wasFirst = !_targetAlpha.has_value();
    _targetAlpha = alpha;
    // A finished fade-out left the object inactive; it has to be active again before its routine
    // starts.
    GetSceneObject().SetActive(true);
    StopAllRoutines();
    // The lambda captures nothing and takes its values as parameters, because a coroutine copies
    // parameters into its own frame, while captures would be gone with the temporary lambda at the
    // first suspension.
    StartRoutine([](FadeUiOnCombat& fader, float start, float to) -> Routine {
        co_yield FastTween::Tween(start, to, fader._fadeDuration,
                                  [&fader](float value) { fader._canvasGroup->SetAlpha(value); });
        // Only a completed fade-out gets here, as a fade-in stops this routine first.
        if (to <= 0) {
            fader.GetSceneObject().SetActive(false);
        }
    }(*this, wasFirst ? 1 - alpha : from, alpha));
}

// Chest found.

void ChestFoundDisplay::Describe(Fields<ChestFoundDisplay>& fields) {
    fields.Inherit<MonoSingleton<ChestFoundDisplay>>();
    fields.Add("fadeTime", &ChestFoundDisplay::_fadeTime);
    fields.Required("chestImage", &ChestFoundDisplay::_chestImage);
    fields.Required("chestNameText", &ChestFoundDisplay::_chestNameText);
    fields.Add("rarityColors", &ChestFoundDisplay::_rarityColors);
}

void ChestFoundDisplay::InternalInit() {
    _canvasGroup = GetSceneObject().GetComponent<CanvasGroup>();
    if (!_canvasGroup) {
        _canvasGroup = GetSceneObject().AddComponent<CanvasGroup>();
    }
}

std::string_view ChestFoundDisplay::RarityName(RarityType type) {
    const std::string_view name = EnumName(type);
    // A value the enum has no name for is shown as "Common" rather than as a blank before "chest".
    return name.empty() ? std::string_view("Common") : name;
}

void ChestFoundDisplay::Display(RarityType type) {
    // A hit-stop ramp still running would go on writing the time scale under the popup: holding cancels it.
    ModalTime::Hold(*this);
    // Cleared before the object becomes active, so the popup can't flash at the alpha it had
    // before.
    _canvasGroup->SetAlpha(0);
    const auto index = static_cast<std::size_t>(type);
    _chestNameText->SetText(fmt::format("{} chest", RarityName(type)));
    // A rarity beyond the authored colours leaves the label's colour as it was.
    if (index < _rarityColors.size()) {
        _chestNameText->SetColor(_rarityColors[index]);
    }
    _chestImage->SetSprite(SpriteAccess::Instance().ChestSprite(type));
    GetSceneObject().SetActive(true);
    _isOpen = true;
    // Showing a chest during the fade-out of an earlier one stops Close below, so the flag is
    // cleared here; left set, it would make Update ignore taps for good.
    _isClosing = false;
    StopAllRoutines();
    StartRoutine(FastTween::Tween(
        0.0f, 1.0f, _fadeTime, [this](float alpha) { _canvasGroup->SetAlpha(alpha); }, EaseType::linear, {}, true));
    // Taps count only from here on, measured in real time since the popup holds the game's. With a
    // fade of 0.5 that is one second: half for fading in, half at full view.
    _closeTime = GameTime().RealtimeSinceStartup() + 2 * _fadeTime;
}

int ChestFoundDisplay::WarmPictures(UiSystem& ui) const {
    const Image* image = _chestImage.Get();
    if (image == nullptr) {
        return 0;
    }
    int read = 0;
    for (const RarityType rarity : AllRarities) {
        // Uses the same image and the same sprite lookup as Display; a change to one has to be
        // made in the other, or the pictures read ahead are not the ones shown.
        read += ui.WarmPicture(*image, SpriteAccess::Instance().ChestSprite(rarity)) ? 1 : 0;
    }
    return read;
}

void ChestFoundDisplay::Update() {
    // A tap that comes too early is not remembered, and one during the fade-out doesn't start it
    // over.
    if (!_isOpen || _isClosing || GameTime().RealtimeSinceStartup() < _closeTime) {
        return;
    }
    if (Input::Current().AnyTouchDown()) {
        _isClosing = true;
        StopAllRoutines();
        StartRoutine(Close());
    }
}

Routine ChestFoundDisplay::Close() {
    // Starts from the current alpha, so closing never jumps. The popup still counts as open and
    // time stays held until this tween is done.
    co_yield FastTween::Tween(
        _canvasGroup->Alpha(), 0.0f, _fadeTime, [this](float alpha) { _canvasGroup->SetAlpha(alpha); },
        EaseType::linear, {}, true);
    _isOpen = false;
    _isClosing = false;
    ModalTime::Release(*this);
    GetSceneObject().SetActive(false);
}

// Boss bar.

void BossHealthDisplay::Describe(Fields<BossHealthDisplay>& fields) {
    fields.Required("fillImage", &BossHealthDisplay::_fillImage);
    fields.Required("bossNameText", &BossHealthDisplay::_bossNameText);
}

void BossHealthDisplay::BindToBoss(Damageable& boss) {
    const MissionController* mission = MissionController::Instance();
    // Without a mission controller the bar falls back to world 1, boss 1.
    BindToBoss(boss, mission != nullptr ? mission->WorldNumber() : 1, mission != nullptr ? mission->BossNumber() : 1);
}

void BossHealthDisplay::BindToBoss(Damageable& boss, int worldNumber, int bossNumber) {
    std::string name;
    // If the world or the boss is not found the name stays empty and the label reads just "BOSS:
    // ".
    if (const WorldMetadata* world = WorldController::GetWorldMetadata(worldNumber)) {
        if (const BossMetadata* metadata = world->GetBoss(bossNumber)) {
            name = metadata->Name();
        }
    }
    // The character is taken as unsigned because toupper is undefined for negative values, which a
    // plain char can hold for bytes above 127.
    std::ranges::transform(name, name.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    _bossNameText->SetText("BOSS: " + name);
    GetSceneObject().SetActive(true);
    // The bar starts full without asking the boss; from the first hit on, it follows the unit's
    // life ratio.
    _fillImage->SetFillAmount(1);
    boss.Damaged.Add(this, [this](Damageable& unit, float) { _fillImage->SetFillAmount(unit.LifeRatio()); });
    boss.Died.Add(this, [this](Damageable&) { GetSceneObject().SetActive(false); });
    // Stays set after the boss dies and the bar hides, so it tells that a boss was bound, not that
    // one is alive.
    _isBound = true;
}

float BossHealthDisplay::Fill() const {
    return _fillImage->FillAmount();
}

// Ability toast.

void AbilityGainDisplay::Describe(Fields<AbilityGainDisplay>& fields) {
    fields.Inherit<MonoSingleton<AbilityGainDisplay>>();
    fields.Required("title", &AbilityGainDisplay::_title);
    fields.Required("description", &AbilityGainDisplay::_description);
    fields.Add("rarityColors", &AbilityGainDisplay::_rarityColors);
    fields.Add("fadeTime", &AbilityGainDisplay::_fadeTime);
    fields.Add("displayTime", &AbilityGainDisplay::_displayTime);
}

void AbilityGainDisplay::InternalInit() {
    _canvasGroup = GetSceneObject().GetComponent<CanvasGroup>();
    if (!_canvasGroup) {
        _canvasGroup = GetSceneObject().AddComponent<CanvasGroup>();
    }
}

void AbilityGainDisplay::Start() {
    // Hides only the object; the subscriptions made below bring the toast back through Show.
    GetSceneObject().SetActive(false);
    if (IRoomProvider* provider = RoomProvider::Current()) {
        provider->NewRoomGenerated().Add(this, [this](RoomInstance&) { Stop(); });
    }
    const GameUiController* root = GameUiController::Instance();
    if (AbilityPickerScreen* picker = root != nullptr ? root->AbilityPicker() : nullptr) {
        picker->Picked.Add(this, [this](IPickable* picked) {
            // The picker can hand over other kinds of pick; the cast lets only abilities through,
            // and a null result shows nothing.
            if (const auto* ability = dynamic_cast<const BaseAbilityMetadata*>(picked)) {
                Show(ability->DisplayName(), ability->Description(), ability->Rarity());
            }
        });
    }
}

void AbilityGainDisplay::Stop() {
    StopAllRoutines();
    GetSceneObject().SetActive(false);
}

void AbilityGainDisplay::Show(const std::string& name, const std::string& description, RarityType rarity) {
    // Ends a toast still running, whose last step would otherwise hide the new one early.
    Stop();
    _title->SetText(name);
    if (const auto index = static_cast<std::size_t>(rarity); index < _rarityColors.size()) {
        _title->SetColor(_rarityColors[index]);
    }
    _description->SetText(description);
    _canvasGroup->SetAlpha(0);
    GetSceneObject().SetActive(true);
    StartRoutine(Run());
}

Routine AbilityGainDisplay::Run() {
    // With the default times a toast lasts six seconds: 0.5 in, 5 held, 0.5 out.
    co_yield FastTween::Tween(0.0f, 1.0f, _fadeTime, [this](float alpha) { _canvasGroup->SetAlpha(alpha); });
    co_yield Seconds{_displayTime};
    co_yield FastTween::Tween(1.0f, 0.0f, _fadeTime, [this](float alpha) { _canvasGroup->SetAlpha(alpha); });
    GetSceneObject().SetActive(false);
}

// Weapon unlocked.

void WeaponUnlockedDisplay::Describe(Fields<WeaponUnlockedDisplay>& fields) {
    fields.Inherit<MonoSingleton<WeaponUnlockedDisplay>>();
    fields.Required("blocker", &WeaponUnlockedDisplay::_blocker);
    fields.Required("weapon", &WeaponUnlockedDisplay::_weapon);
    fields.Required("closeButton", &WeaponUnlockedDisplay::_closeButton);
    fields.Required("scaleContainer", &WeaponUnlockedDisplay::_scaleContainer);
    fields.Required("weaponName", &WeaponUnlockedDisplay::_weaponName);
}

void WeaponUnlockedDisplay::InternalInit() {
    // The button and outside callers share one way out, so Closed is raised for both.
    _closeButton->Clicked.Add(this, &WeaponUnlockedDisplay::Close);
}

void WeaponUnlockedDisplay::ShowGainedWeapon(const std::string& name, const std::string& picture) {
    _weapon->SetSprite(picture);
    _weaponName->SetText(name);
    GetSceneObject().SetActive(true);
    StopAllRoutines();
    StartRoutine(Appear());
}

Routine WeaponUnlockedDisplay::Appear() {
    _blocker->SetAlpha(0);
    Transform& card = _scaleContainer->GetTransform();
    // The card is shrunk to nothing while the backdrop darkens, then bounces in; the two tweens
    // run one after the other and take one second together.
    card.SetLocalScale(Vec3(0));
    co_yield FastTween::Tween(0.0f, 1.0f, 0.5f, [this](float alpha) { _blocker->SetAlpha(alpha); });
    co_yield FastTween::Tween(
        0.0f, 1.0f, 0.5f, [&card](float scale) { card.SetLocalScale(Vec3(scale)); }, EaseType::easeOutBounce);
}

void WeaponUnlockedDisplay::Close() {
    // Showing the interface root again and its joystick is the root's to do on `Closed`.
    StopAllRoutines();
    // Hidden before the event is raised, so listeners find the card already gone.
    GetSceneObject().SetActive(false);
    Closed.Raise();
}

// Loot line.

void LootDisplayItem::Describe(Fields<LootDisplayItem>& fields) {
    fields.Required("amountText", &LootDisplayItem::_amountText);
    fields.Add("typeText", &LootDisplayItem::_typeText);
    fields.Required("image", &LootDisplayItem::_image);
    fields.Add("innerImage", &LootDisplayItem::_innerImage);
}

void LootDisplayItem::Bind(int amount) {
    // The inner image and the type label are optional, so each is tested first; this form of the
    // line shows neither.
    if (Image* inner = _innerImage.Get()) {
        inner->GetSceneObject().SetActive(false);
    }
    if (Label* type = _typeText.Get()) {
        type->GetSceneObject().SetActive(false);
    }
    _image->SetSprite({});
    // An amount of zero hides both picture and text, leaving an empty line. Both are set on each
    // call, so a line bound to zero can be bound again to a real amount.
    _image->SetEnabled(amount != 0);
    _amountText->GetSceneObject().SetActive(amount != 0);
    if (amount != 0) {
        _amountText->SetText("X" + FormatNumber(amount));
    }
}

}  // namespace rotfang
