/*
 * Runs the chest opening show, from loading its scene over the menus to unloading it again.
 * PlaySequence loads the scene and hands the result to the director, which queues the gains; from
 * then on Update turns taps into steps. A step sets an animator trigger, the clip's events come
 * back through ChestAnimationListener, and routines move the cards and texts. The busy, closed,
 * summary and leaving flags decide what a tap means, so a routine that ends a step must clear the
 * busy flag. The player's record already holds the gains when cards are shown, so earlier amounts
 * are worked out by subtraction.
 */
#include "menus/chest/chest_open_animator.hpp"

#include "data/catalogues/creative_access.hpp"
#include "data/catalogues/item_picture.hpp"
#include "data/catalogues/progression_item_metadata.hpp"
#include "data/catalogues/scene_indices.hpp"
#include "data/catalogues/sprite_access.hpp"
#include "data/record/player_state_controller.hpp"
#include "data/record/progression_state.hpp"
#include "engine/animation/animatable.hpp"
#include "engine/animation/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/core/run_long.hpp"
#include "engine/platform/input.hpp"
#include "engine/render/light.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/lifecycle.hpp"
#include "engine/scene/template.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"
#include "menus/chest/gain_visuals.hpp"
#include "menus/items/survivor_profile.hpp"
#include "menus/main_ui_manager.hpp"
#include "menus/top_bar.hpp"
#include "toolkit/promises/promise_utils.hpp"
#include "toolkit/scenes/scene_util.hpp"
#include "toolkit/tweens/fast_tween.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>

namespace rotfang {

namespace {

constexpr float MainFadeInTime = 0.5f;
constexpr float MainFadeOutTime = 0.3f;
constexpr float TextsFadeTime = 0.5f;
constexpr float CounterPopTime = 0.5f;
constexpr float UnlockedFadeTime = 0.25f;
constexpr float UnlockedPunchTime = 0.5f;
constexpr float UnlockedPunch = 0.15f;
constexpr int UnlockedVibrato = 10;
constexpr float AmountPopTime = 0.05f;
constexpr float SummaryWait = 0.75f;

// Kept outside the director, so that IsShowing can already answer true while the scene is loading
// and no director exists.
struct ChestShow {
    bool showing = false;
};

ChestShow& Show() {
    return RunLong<ChestShow>();
}

void SetAlpha(Graphic& graphic, float alpha) {
    Color color = graphic.GetColor();
    color.a = alpha;
    graphic.SetColor(color);
}

void SetScale(SceneObject& object, float scale) {
    object.GetTransform().SetLocalScale(Vec3(scale));
}

}  // namespace

void ChestAnimationListener::Describe(Fields<ChestAnimationListener>& fields) {
    fields.Inherit<MonoSingleton<ChestAnimationListener>>();
}

// Clip events find these methods by the text names, so a name changed here must change in the
// clips too.
void ChestAnimationListener::ExposeClipEvents() {
    ComponentFunctions::Expose("OnCardOut", &ChestAnimationListener::OnCardOut);
    ComponentFunctions::Expose("OnChestOpen", &ChestAnimationListener::OnChestOpen);
    ComponentFunctions::Expose("OnChestClose", &ChestAnimationListener::OnChestClose);
}

void ChestAnimationListener::OnCardOut() {
    CardOut.Raise();
}

void ChestAnimationListener::OnChestOpen() {
    ChestOpen.Raise();
}

void ChestAnimationListener::OnChestClose() {
    ChestClose.Raise();
}

// Required is for references the show relies on, such as the card and its texts, which are used
// without a null test. The optional objects, such as the cover, the hint and the glow container,
// are tested at each use, and a new optional one needs the same.
void ChestOpenAnimator::Describe(Fields<ChestOpenAnimator>& fields) {
    fields.Inherit<MonoSingleton<ChestOpenAnimator>>();
    fields.Required("chests", &ChestOpenAnimator::_chests);
    fields.Required("animator", &ChestOpenAnimator::_animator);
    fields.Required("card", &ChestOpenAnimator::_card);
    fields.Add("cardDisplayTime", &ChestOpenAnimator::_cardDisplayTime);
    fields.Add("resourceGainDisplayTime", &ChestOpenAnimator::_resourceGainDisplayTime);
    fields.Required("cardOrigin", &ChestOpenAnimator::_cardOrigin);
    fields.Required("cardTarget", &ChestOpenAnimator::_cardTarget);
    fields.Required("summaryContainer", &ChestOpenAnimator::_summaryContainer);
    fields.Required("amountText", &ChestOpenAnimator::_amountText);
    fields.Required("unlockedText", &ChestOpenAnimator::_unlockedText);
    fields.Required("rarityText", &ChestOpenAnimator::_rarityText);
    fields.Required("chestCardCounterCanvasGroup", &ChestOpenAnimator::_chestCardCounterCanvasGroup);
    fields.Required("chestCardCounterText", &ChestOpenAnimator::_chestCardCounterText);
    fields.Required("chestSummaryItemTemplate", &ChestOpenAnimator::_chestSummaryItemTemplate);
    fields.Required("mainCanvasGroup", &ChestOpenAnimator::_mainCanvasGroup);
    fields.Required("mainTextsCanvasGroup", &ChestOpenAnimator::_mainTextsCanvasGroup);
    fields.Required("chestTypeText", &ChestOpenAnimator::_chestTypeText);
    fields.Add("textGlowContainer", &ChestOpenAnimator::_textGlowContainer);
    fields.Add("drawnUnderCover", &ChestOpenAnimator::_drawnUnderCover);
    fields.Add("cover", &ChestOpenAnimator::_cover);
    fields.Add("continueHint", &ChestOpenAnimator::_continueHint);
    fields.Bounded("coverFadeTime", &ChestOpenAnimator::_coverFadeTime, 0.0f, 2.0f);
    fields.Add("resourceSfx", &ChestOpenAnimator::_resourceSfx);
    fields.Add("survivorSfx", &ChestOpenAnimator::_survivorSfx);
    fields.Add("weaponSoundsByRarity", &ChestOpenAnimator::_weaponSoundsByRarity);
}

bool ChestOpenAnimator::IsShowing() {
    return Show().showing;
}

// The result is captured by value because both callbacks run after this call may have returned.
// The director's fields are filled before Uncover starts, since that routine reads the list of
// gains.
void ChestOpenAnimator::PlaySequence(const ChestOpenResult& result) {
    Show().showing = true;
    SceneUtil::EnsureScenesLoadAdditive({SceneIndices::OpenChest}).Then([result] {
        PromiseUtils::WaitForEndOfFrame(1).Then([result] {
            ChestOpenAnimator* director = Instance();
            if (director == nullptr) {
                Log::Error("Chest open: the chest scene has no director");
                // Without a director there is no InternalOnDestroy to clear the flag later, so it
                // is cleared here.
                Show().showing = false;
                return;
            }
            director->Fade(director->_mainCanvasGroup.Get(), 1, MainFadeInTime);
            director->PlaySequenceInternal(result);
            if (MainUiManager* menu = MainUiManager::Instance()) {
                menu->SetMenuShown(false);
            }
            director->StartRoutine(Uncover(*director));
        });
    });
}

// Coins and gems come first, and only when above zero. Each item entry keeps the pointer from the
// result, so the metadata must outlive the show.
std::vector<DisplayItem> ChestOpenAnimator::OrderGains(const ChestOpenResult& result) {
    // Weapons before survivors, then by rarity; the chest's own order breaks ties.
    std::vector<size_t> order(result.GainedCards.size());
    for (size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    // False sorts before true, which puts weapons first. For a survivor at index 0, a weapon of
    // rarity value 2 at index 1 and a weapon of rarity value 0 at index 2, the order is 2, 1, 0.
    // The index as last key makes every key distinct, so the unstable sort still gives one fixed
    // order.
    const auto key = [&result](size_t index) {
        const BasePlayerProgressionMetadata& item = *result.GainedCards[index].first;
        return std::tuple(item.Type() != MetaProgressionItemType::Weapon, static_cast<int>(item.Rarity()), index);
    };
    std::ranges::sort(order, [&key](size_t a, size_t b) { return key(a) < key(b); });
    std::vector<DisplayItem> gains;
    if (result.Coins > 0) {
        gains.push_back({.Type = DisplayType::Coins, .Amount = result.Coins});
    }
    if (result.Gems > 0) {
        gains.push_back({.Type = DisplayType::Gems, .Amount = result.Gems});
    }
    for (const size_t index : order) {
        const auto& [item, amount] = result.GainedCards[index];
        gains.push_back({.Type = DisplayType::Item, .Amount = amount, .Metadata = item});
    }
    return gains;
}

// Puts the scene in its waiting state: transparent, with card, amount and counter hidden. Update
// does nothing until PlaySequenceInternal sets the processing flag. Without a cover, the objects
// listed under it are left as they are.
void ChestOpenAnimator::InternalInit() {
    _mainCanvasGroup->SetAlpha(0);
    // The scene comes up covered, with nothing of it drawn or lighting (`Uncover` turns them on): every
    // camera draws every scene and every light lights them, so the menus' camera would draw them too.
    if (CanvasGroup* cover = _cover.Get()) {
        cover->SetAlpha(1);
        cover->GetSceneObject().SetActive(true);
        _covered = true;
        for (const Ref<SceneObject>& object : _drawnUnderCover) {
            if (object) {
                object->SetActive(false);
            }
        }
    }
    _amountText->GetSceneObject().SetActive(false);
    _card->GetSceneObject().SetActive(false);
    _cardCanvasGroup = _card->GetComponent<CanvasGroup>();
    _chestCardCounterCanvasGroup->GetSceneObject().SetActive(false);
    if (ChestAnimationListener* listener = ChestAnimationListener::Instance()) {
        listener->CardOut.Add(this, &ChestOpenAnimator::OnCardOut);
        listener->ChestOpen.Add(this, &ChestOpenAnimator::OnChestOpen);
    }
    _processing = false;
}

// The show counts as running through the closing fade and the unloading, until the director itself
// is destroyed.
void ChestOpenAnimator::InternalOnDestroy() {
    Show().showing = false;
}

// Starts from the alpha the group has now, so a group at 0.4 carries on from there without a jump.
// A null group is ignored, which covers a card without a CanvasGroup. The tween keeps the plain
// pointer, so the group must outlive it.
void ChestOpenAnimator::Fade(CanvasGroup* group, float to, float time) {
    if (group == nullptr) {
        return;
    }
    const float from = group->Alpha();
    StartRoutine(FastTween::Tween(from, to, time, [group](float alpha) { group->SetAlpha(alpha); }));
}

// Resets every flag and removes the previous glow and queue, so nothing of an earlier result
// carries over into this one.
void ChestOpenAnimator::PlaySequenceInternal(const ChestOpenResult& result) {
    _chestTypeText->SetText(fmt::format("{} Chest", RarityName(result.Type)));
    _chestTypeText->SetColor(CreativeAccess::Instance().RarityTextMaterial(result.Type));
    if (SceneObject* shown = _titleGlow.Get()) {
        Destroy(*shown);
    }
    _titleGlow = Ref<SceneObject>();
    Template* glow = CreativeAccess::Instance().GetGlowFxByRarity(result.Type);
    if (SceneObject* container = _textGlowContainer.Get(); container != nullptr && glow != nullptr) {
        SceneObject& made = glow->Instantiate(ContentSystem::Current().Assets(), {.parent = container});
        made.GetTransform().SetLocalScale(Vec3(1));
        made.GetTransform().SetLocalPosition(Vec3(0));
        _titleGlow = Ref<SceneObject>(made);
    }
    _isClosed = true;
    _isBusy = false;
    _waitForTransition = false;
    _showingSummary = false;
    _leaving = false;
    if (SceneObject* hint = _continueHint.Get()) {
        hint->SetActive(false);
    }
    _cards.clear();
    for (const auto& [rarity, objects] : _chests) {
        for (const Ref<SceneObject>& chest : objects) {
            if (chest) {
                // Chests of every other rarity are switched off in the same pass.
                chest->SetActive(rarity == result.Type);
            }
        }
    }
    for (const DisplayItem& gain : OrderGains(result)) {
        _cards.push_back(gain);
    }
    // A second list is needed because OpenCard empties the queue, while the summary and Uncover
    // need all the gains.
    _gains.assign(_cards.begin(), _cards.end());
    _chestCardCounterText->SetText(std::to_string(_cards.size()));
    _processing = true;
}

// A tap does one thing, tested in this order: open the closed chest, speed up a running step,
// bring out the next card, leave the summary, or close the chest. With two gains and no tap during
// a step that is four taps: open with the first card, second card, close to the summary, leave.
void ChestOpenAnimator::Update() {
    if (!_processing) {
        return;
    }
    if (!_animator) {
        Log::Warning("Chest open: Animator is null!");
        return;
    }
    // A speed-up made during the opening transition ends with it. This runs before the tap is
    // read, so a tap in the same frame can still speed up the step that follows.
    if (_waitForTransition && !_animator->IsInTransition(0)) {
        _waitForTransition = false;
        GameTime().SetTimeScale(1);
    }
    if (!Input::Current().PointerDown() || _leaving || _covered) {
        return;
    }
    if (_isClosed) {
        OpenChest();
    } else if (_isBusy || (_waitForTransition && _animator->IsInTransition(0))) {
        GameTime().SetTimeScale(FastForwardTimeScale);
    } else if (!_cards.empty()) {
        ProgressChest();
    } else if (_showingSummary) {
        // Set before the routine starts, so that further taps cannot start a second closing.
        _leaving = true;
        StartRoutine(CloseScreen(*this));
    } else {
        CloseChest();
    }
}

// The busy flag set here is cleared at the end of OpenCard, so the first card has to come out
// through the clip's event and not through another tap.
void ChestOpenAnimator::OpenChest() {
    Fade(_mainTextsCanvasGroup.Get(), 0, TextsFadeTime);
    GameTime().SetTimeScale(1);
    _animator->SetTrigger("OpenChest");
    _waitForTransition = true;
    _isClosed = false;
    _isBusy = true;
}

// Only sets the trigger; the card is taken from the queue when the clip's event reaches OnCardOut.
void ChestOpenAnimator::ProgressChest() {
    GameTime().SetTimeScale(1);
    _isBusy = true;
    _animator->SetTrigger("CardOut");
}

void ChestOpenAnimator::OnChestOpen() {
    CanvasGroup& counter = *_chestCardCounterCanvasGroup;
    Transform& transform = counter.GetTransform();
    // Remembers the scale to grow back to before it is zeroed below. A counter at 1.2 pops from 0
    // to 1.2, and one found at 0 pops to 1.
    const Vec3 scale = transform.LocalScale().x > 0 ? transform.LocalScale() : Vec3(1);
    counter.SetAlpha(0);
    transform.SetLocalScale(Vec3(0));
    counter.GetSceneObject().SetActive(true);
    Fade(&counter, 1, CounterPopTime);
    StartRoutine(
        FastTween::Tween(Vec3(0), scale, CounterPopTime, [&transform](Vec3 value) { transform.SetLocalScale(value); }));
}

void ChestOpenAnimator::OnCardOut() {
    // OpenCard takes the front of the queue without a test of its own, which is undefined on an
    // empty one.
    if (_cards.empty()) {
        return;
    }
    StartRoutine(OpenCard(*this));
}

// Takes one gain off the queue, flies the card in showing what the player had before, then counts
// up to what the player has now. The self parameter is copied into the coroutine, so it stays
// valid across the waits.
Routine ChestOpenAnimator::OpenCard(Ref<ChestOpenAnimator> self) {
    const DisplayItem entry = self->_cards.front();
    self->_cards.pop_front();
    self->_rarityText->GetSceneObject().SetActive(false);
    self->_unlockedText->GetSceneObject().SetActive(false);
    self->_chestCardCounterText->SetText(std::to_string(self->_cards.size()));
    self->_amountText->SetText(fmt::format("x{}", FormatGrouped(entry.Amount)));
    PlayerState& record = PlayerStateController::GetState();

    // The card is shown before it is filled: showing it would otherwise re-read the stored item.
    SurvivorProfile& card = *self->_card;
    RectTransform& cardRect = *card.GetComponent<RectTransform>();
    CanvasGroup* cardGroup = self->_cardCanvasGroup.Get();
    if (cardGroup != nullptr) {
        // Alpha, scale and position are set before the card is switched on, so it can't appear for
        // a moment where the last one ended.
        cardGroup->SetAlpha(0);
    }
    SetScale(card.GetSceneObject(), 0);
    cardRect.SetAnchoredPosition(self->_cardOrigin->AnchoredPosition());
    card.GetSceneObject().SetActive(true);

    const float displayTime = self->_cardDisplayTime;
    switch (entry.Type) {
        case DisplayType::Coins:
            // The record already includes the gain: with 1250 coins after winning 250, the card
            // starts at 1000 and later counts to 1250.
            card.DisplayResource(ResourceType::Coins, record.Coins() - entry.Amount);
            if (std::optional<AudioClipFxPack>& sfx = self->_resourceSfx; sfx) {
                sfx->Play2D();
            }
            break;
        case DisplayType::Gems:
            card.DisplayResource(ResourceType::Gems, record.Gems() - entry.Amount);
            if (std::optional<AudioClipFxPack>& sfx = self->_resourceSfx; sfx) {
                sfx->Play2D();
            }
            break;
        case DisplayType::Item: {
            const BasePlayerProgressionMetadata& item = *entry.Metadata;
            const bool isWeapon = item.Type() == MetaProgressionItemType::Weapon;
            // The gain is taken off a clone, so the stored item keeps its cards.
            std::unique_ptr<BasePlayerProgressionState> before =
                record.GetProgressableItemState(isWeapon ? ItemKind::Weapon : ItemKind::Survivor, item.Id()).Clone();
            before->Xp().Xp -= entry.Amount;
            const bool unlockedAtStart = isWeapon && static_cast<const WeaponMetadata&>(item).IsUnlockedAtStart();
            // No cards at level 1 before the gain means the item is new: 5 cards now with 5 gained
            // gives 0 and shows the banner, while 8 now gives 3 and does not. Weapons unlocked
            // from the start are never announced. The cast above is reached only for weapons.
            if (!unlockedAtStart && before->Xp().Xp == 0 && before->Xp().Level == 1) {
                Label& unlocked = *self->_unlockedText;
                SetAlpha(unlocked, 0);
                unlocked.GetSceneObject().SetActive(true);
                self->StartRoutine(UnlockedBanner(Ref<Label>(unlocked), displayTime));
            }
            Label& rarity = *self->_rarityText;
            rarity.GetSceneObject().SetActive(true);
            AudioClipFxPack* sound = nullptr;
            if (isWeapon) {
                rarity.SetText(fmt::format("{} weapon", RarityName(item.Rarity())));
                rarity.SetColor(CreativeAccess::Instance().RarityTextMaterial(item.Rarity()));
                const auto found = self->_weaponSoundsByRarity.find(item.Rarity());
                sound = found != self->_weaponSoundsByRarity.end() ? &found->second : nullptr;
            } else {
                rarity.SetText("Found survivor!");
                rarity.SetColor(CreativeAccess::Instance().RarityTextMaterial(RarityType::Legendary));
                std::optional<AudioClipFxPack>& survivorSfx = self->_survivorSfx;
                sound = survivorSfx ? &*survivorSfx : nullptr;
            }
            if (sound != nullptr) {
                sound->Play2D();
            }
            card.SetProfileCopy(item, std::move(before));
            break;
        }
    }

    Transform& cardTransform = card.GetTransform();
    // The card is fully grown and opaque halfway through its flight. With a display time of 1
    // second, growth ends at 0.5 and the move at 1, when the wait below ends too.
    self->StartRoutine(FastTween::Tween(0.0f, 1.0f, displayTime * 0.5f, [cardGroup, &cardTransform](float t) {
        if (cardGroup != nullptr) {
            cardGroup->SetAlpha(t);
        }
        cardTransform.SetLocalScale(Vec3(t));
    }));
    RectTransform* rect = &cardRect;
    self->StartRoutine(FastTween::Tween(
        self->_cardOrigin->AnchoredPosition(), self->_cardTarget->AnchoredPosition(), displayTime,
        [rect](Vec2 position) { rect->SetAnchoredPosition(position); }, EaseType::easeOutSine));
    co_yield Seconds{displayTime};

    Label& amount = *self->_amountText;
    SetAlpha(amount, 0);
    SetScale(amount.GetSceneObject(), 0);
    amount.GetSceneObject().SetActive(true);
    Transform& amountTransform = amount.GetTransform();
    // The amount pops in alongside the count below, which the routine waits for.
    self->StartRoutine(FastTween::Tween(0.0f, 1.0f, AmountPopTime, [&amount, &amountTransform](float t) {
        SetAlpha(amount, t);
        amountTransform.SetLocalScale(Vec3(t));
    }));

    switch (entry.Type) {
        case DisplayType::Coins:
            co_yield card.AnimateResourceGain(record.Coins() - entry.Amount, record.Coins(),
                                              self->_resourceGainDisplayTime);
            break;
        case DisplayType::Gems:
            co_yield card.AnimateResourceGain(record.Gems() - entry.Amount, record.Gems(),
                                              self->_resourceGainDisplayTime);
            break;
        case DisplayType::Item:
            co_yield card.AnimateLevelProgress(entry.Amount);
            break;
    }
    // From here a tap moves on to the next card or closes the chest instead of speeding up.
    self->_isBusy = false;
    GameTime().SetTimeScale(1);
}

// Swaps the last card for the summary, with one tile for each gain. The summary flag is set while
// the busy flag still holds, so taps only speed things up until SummaryDone.
void ChestOpenAnimator::CloseChest() {
    _isBusy = true;
    Fade(_chestCardCounterCanvasGroup.Get(), 0, TextsFadeTime);
    _animator->SetTrigger("CloseChest");
    GameTime().SetTimeScale(1);
    Fade(_cardCanvasGroup.Get(), 0, _cardDisplayTime * 0.5f);
    // The last card's words leave with it, so that they don't stand over the summary.
    for (Label* text : {_rarityText.Get(), _unlockedText.Get(), _amountText.Get()}) {
        text->GetSceneObject().SetActive(false);
    }
    for (const DisplayItem& gain : _gains) {
        SceneObject& tile = _chestSummaryItemTemplate->Instantiate(ContentSystem::Current().Assets(),
                                                                   {.parent = _summaryContainer.Get()});
        if (SummaryItem* summary = tile.GetComponent<SummaryItem>()) {
            summary->Set(gain);
        }
    }
    _showingSummary = true;
    StartRoutine(SummaryDone(*this));
}

// Waits until the card has landed, then fades the label in while its size shakes. OpenCard sets
// the alpha to 0 beforehand, which keeps the banner unseen during the wait.
Routine ChestOpenAnimator::UnlockedBanner(Ref<Label> banner, float delay) {
    co_yield Seconds{delay};
    Label* label = banner.Get();
    Transform& transform = label->GetTransform();
    transform.SetLocalScale(Vec3(1));
    co_yield FastTween::Tween(0.0f, 1.0f, UnlockedPunchTime, [label, &transform](float t) {
        // The tween takes 0.5 seconds and the fade 0.25, so alpha is 2t and reaches 1 at half
        // time.
        SetAlpha(*label, std::min(1.0f, t * UnlockedPunchTime / UnlockedFadeTime));
        // Ten half waves that die out as t nears 1. At t = 0.05 the sine is 1 and the wave 0.95, a
        // scale of 1.1425; at t = 0.15 the wave is -0.85, a scale of 0.8725.
        const float wave = std::sin(t * std::numbers::pi_v<float> * static_cast<float>(UnlockedVibrato)) * (1 - t);
        transform.SetLocalScale(Vec3(1 + UnlockedPunch * wave));
    });
    transform.SetLocalScale(Vec3(1));
}

// Ends the busy time that CloseChest began, so the next tap leaves; the hint appears at that same
// moment.
Routine ChestOpenAnimator::SummaryDone(Ref<ChestOpenAnimator> self) {
    co_yield Seconds{SummaryWait};
    GameTime().SetTimeScale(1);
    self->_isBusy = false;
    if (SceneObject* hint = self->_continueHint.Get()) {
        hint->SetActive(true);
    }
}

// The menus are shown before the fade, so that they are there behind the chest screen as it
// disappears. Unloading comes last, since the fade still needs the scene's group.
Routine ChestOpenAnimator::CloseScreen(Ref<ChestOpenAnimator> self) {
    // A fast-forwarded show must not leave the menus running ten times too fast.
    GameTime().SetTimeScale(1);
    if (MainUiManager* menu = MainUiManager::Instance()) {
        menu->SetMenuShown(true);
    }
    CanvasGroup* group = self->_mainCanvasGroup.Get();
    co_yield FastTween::Tween(group->Alpha(), 0.0f, MainFadeOutTime, [group](float alpha) { group->SetAlpha(alpha); });
    co_yield SceneUtil::UnloadScenes({SceneIndices::OpenChest});
}

Routine ChestOpenAnimator::Uncover(Ref<ChestOpenAnimator> self) {
    // A frame draws the cover alone, whenever in a frame the show starts; the next draws the chest under
    // it, and may be long. Taps count once the chest is drawn. The fade starts a frame later, so that its
    // first step is an ordinary frame's and not that long one's.
    co_yield NextFrame{};
    co_yield EndOfFrame{};
    for (const Ref<SceneObject>& object : self->_drawnUnderCover) {
        if (object) {
            object->SetActive(true);
        }
    }
    // The pictures of the gained items (each item's model, drawn once a run), the currencies' registry and
    // the pictures the show's cards and counter name, which the cards would otherwise draw and read as they
    // come out.
    SpriteAccess::Instance();
    for (const DisplayItem& gain : self->_gains) {
        if (gain.Metadata != nullptr) {
            ItemPicture(*gain.Metadata);
        }
    }
    if (UiSystem* ui = UiSystem::Find()) {
        ui->WarmPictures();
    }
    co_yield NextFrame{};
    co_yield EndOfFrame{};
    // Taps count from here, even while the cover is still fading. This stands before the cover's
    // null test, so the flag is cleared either way.
    self->_covered = false;
    co_yield NextFrame{};
    CanvasGroup* cover = self->_cover.Get();
    if (cover == nullptr) {
        co_return;
    }
    co_yield FastTween::Tween(cover->Alpha(), 0.0f, self->_coverFadeTime,
                              [cover](float alpha) { cover->SetAlpha(alpha); });
    cover->GetSceneObject().SetActive(false);
}

void ChestLight::Describe(Fields<ChestLight>& fields) {
    fields.Add("time", &ChestLight::_time);
    fields.Add("color", &ChestLight::_color);
    fields.Add("intensity", &ChestLight::_intensity);
}

void ChestLight::Awake() {
    _light = GetComponent<Light>();
}

// Loops the colours and the intensity curve over the given period. A missing light or a period of
// zero or less does nothing, which also keeps the division valid.
void ChestLight::Update() {
    if (!_light || _time <= 0) {
        return;
    }
    const float p = static_cast<float>(std::fmod(GameTime().GameTime(), static_cast<double>(_time))) / _time;
    if (!_color.empty()) {
        // Spreads the loop over the gaps between colours. With a period of 2 and game time 5.5, p
        // is 0.75; three colours then give place 1.5, halfway between the second and the third.
        // The loop ends near the last colour and restarts at the first, so a smooth loop needs
        // those two equal.
        const float place = p * static_cast<float>(_color.size() - 1);
        // Rounding to float can bring p up to 1, and a single colour has no next one; both limits
        // keep the indices inside the list.
        const size_t from = std::min(static_cast<size_t>(place), _color.size() - 1);
        const size_t to = std::min(from + 1, _color.size() - 1);
        const float t = place - static_cast<float>(from);
        const Color a = _color[from];
        const Color b = _color[to];
        _light->SetColor({a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1});
    }
    _light->SetIntensity(_intensity.Evaluate(p));
}

}  // namespace rotfang
