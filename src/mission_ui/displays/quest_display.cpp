/*
 * Builds the panel's rows once, at start, and then shows the panel from one room clear to the next
 * room. Start turns each open quest into a row, hides the panel and listens to the room provider.
 * A clear fades the panel in and then asks each row to catch up with the progress made meanwhile;
 * a new room stops the fade and hides the panel again. A row remembers the number it last showed,
 * and the difference to the quest's present progress decides what it animates.
 */
#include "mission_ui/displays/quest_display.hpp"

#include "data/quests/player_quests_state.hpp"
#include "data/record/player_state.hpp"
#include "data/record/player_state_controller.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/template.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "missions/rooms/room_provider.hpp"
#include "toolkit/tweens/fast_tween.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace rotfang {

namespace {

std::string Upper(std::string text) {
    // The unsigned char parameter matters: std::toupper is undefined for negative values, which a
    // plain char above 127 may become.
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace

// Row.

void QuestDisplayRow::Describe(Fields<QuestDisplayRow>& fields) {
    fields.Required("text", &QuestDisplayRow::_text);
    fields.Required("fillImage", &QuestDisplayRow::_fillImage);
    // The sprite image, the completed sprite and the strike may be left out of a row; the code
    // tests for them before use.
    fields.Add("fillSpriteImage", &QuestDisplayRow::_fillSpriteImage);
    fields.Add("completedSprite", &QuestDisplayRow::_completedSprite);
    fields.Add("strike", &QuestDisplayRow::_strike);
    fields.Add("completeScaleIncrease", &QuestDisplayRow::_completeScaleIncrease);
    fields.Add("completeScaleAnimationTime", &QuestDisplayRow::_completeScaleAnimationTime);
}

// The row keeps a pointer to the quest and reads it again on later clears, so the quest must stay
// at its address while the row lives. The text is written before ShowCompleted, which turns the
// label's present words into capitals.
void QuestDisplayRow::Bind(ActiveQuestState& quest) {
    _quest = &quest;
    const BaseQuest& shown = *quest.Quest();
    ShowQuestText(shown.CurrentProgress);
    // A target of 0 or less would make the division meaningless, so such a quest shows a full bar.
    _fillImage->SetFillAmount(
        shown.Target > 0 ? static_cast<float>(shown.CurrentProgress) / static_cast<float>(shown.Target) : 1);
    if (shown.DidReachTarget()) {
        ShowCompleted();
    }
}

void QuestDisplayRow::ShowQuestText(int currentProgress) {
    // The tween calls this for each of its steps, so an unchanged number is skipped. The field
    // starts at -1, which lets a first progress of 0 through.
    if (currentProgress == _currentDisplayedProgress) {
        return;
    }
    _currentDisplayedProgress = currentProgress;
    const std::string text = fmt::format("{} ({})", _quest->Quest()->GetTextualDescription(), currentProgress);
    _text->SetText(_showsCompleted ? Upper(text) : text);
}

void QuestDisplayRow::TryAnimateProgress() {
    const BaseQuest* quest = _quest != nullptr ? _quest->Quest() : nullptr;
    if (quest == nullptr) {
        return;
    }
    // Measured from the number last shown, so progress from several rooms is caught up in one run.
    // If nothing was gained, no routine starts.
    const int gained = quest->CurrentProgress - _currentDisplayedProgress;
    if (gained > 0 && quest->Target > 0) {
        StartRoutine(AnimateProgress(_currentDisplayedProgress, quest->CurrentProgress, quest->Target));
    }
}

Routine QuestDisplayRow::AnimateProgress(int from, int to, int target) {
    // Time follows the share of the bar to fill, a whole bar taking one second: from 2 to 5 of 10
    // takes 0.3 seconds.
    const float time = static_cast<float>(to - from) / static_cast<float>(target);
    co_yield FastTween::Tween(static_cast<float>(from), static_cast<float>(to), time, [this, target](float value) {
        _fillImage->SetFillAmount(value / static_cast<float>(target));
        // The fill moves smoothly while the number is cut to a whole one: at 2.9 the text still
        // reads 2.
        ShowQuestText(static_cast<int>(value));
    });
    if (!_quest->IsDone()) {
        co_return;
    }
    if (Image* sprite = _fillSpriteImage.Get(); sprite != nullptr && !_completedSprite.empty()) {
        sprite->SetSprite(_completedSprite);
    }
    Transform& transform = GetTransform();
    co_yield FastTween::Pulsate(
        1, 1 + _completeScaleIncrease, _completeScaleAnimationTime,
        [&transform](float scale) { transform.SetLocalScale(Vec3(scale)); }, EaseType::linear, 0.3f);
    // Comes after the pulse, so the capitals and the strike appear once the row is back at rest.
    ShowCompleted();
}

void QuestDisplayRow::ShowCompleted() {
    // Set so that a later ShowQuestText writes its text in capitals too.
    _showsCompleted = true;
    _text->SetText(Upper(_text->Text()));
    if (SceneObject* strike = _strike.Get()) {
        strike->SetActive(true);
    }
    if (Image* sprite = _fillSpriteImage.Get(); sprite != nullptr && !_completedSprite.empty()) {
        sprite->SetSprite(_completedSprite);
    }
}

// Panel.

void QuestDisplay::Describe(Fields<QuestDisplay>& fields) {
    fields.Inherit<MonoSingleton<QuestDisplay>>();
    fields.Required("container", &QuestDisplay::_container);
    fields.Required("questRowTemplate", &QuestDisplay::_questRowTemplate);
    fields.Add("fadeTime", &QuestDisplay::_fadeTime);
}

void QuestDisplay::InternalInit() {
    _canvasGroup = GetSceneObject().GetComponent<CanvasGroup>();
    if (!_canvasGroup) {
        _canvasGroup = GetSceneObject().AddComponent<CanvasGroup>();
    }
}

void QuestDisplay::Start() {
    PlayerState& state = PlayerStateController::GetState();
    Build(state.Quests().ActiveQuests());
    GetSceneObject().SetActive(false);
    if (IRoomProvider* provider = RoomProvider::Current()) {
        // Whether the player is new is looked up at each clear rather than remembered from the
        // start.
        provider->RoomCleared().Add(this, [this] { OnRoomCleared(PlayerStateController::GetState().IsNewPlayer); });
        provider->NewRoomGenerated().Add(this, [this](RoomInstance&) { OnNewRoomGenerated(); });
    }
}

void QuestDisplay::Build(std::vector<ActiveQuestState>& quests) {
    for (ActiveQuestState& quest : quests) {
        // Quests already done get no row. Rows are added to those already in _rows, so a second
        // call would not replace the first set.
        if (quest.IsDone() || quest.Quest() == nullptr) {
            continue;
        }
        SceneObject& made = _questRowTemplate->Instantiate(ContentSystem::Current().Assets(),
                                                           {.parent = &_container->GetSceneObject()});
        QuestDisplayRow* row = made.GetComponent<QuestDisplayRow>();
        if (row == nullptr) {
            throw std::logic_error(fmt::format("'{}' has no QuestDisplayRow", made.Name()));
        }
        row->Bind(quest);
        _rows.emplace_back(*row);
    }
}

void QuestDisplay::OnRoomCleared(bool isNewPlayer) {
    // Dead references go first, so that a panel with no live rows counts as empty and stays
    // hidden.
    std::erase_if(_rows, [](const Ref<QuestDisplayRow>& row) { return !row; });
    if (_rows.empty() || isNewPlayer) {
        return;
    }
    // Cleared before the panel is activated, so it doesn't flash at its old alpha before the fade
    // begins.
    _canvasGroup->SetAlpha(0);
    GetSceneObject().SetActive(true);
    StopAllRoutines();
    // The panel is passed as a parameter instead of captured: a coroutine copies its parameters
    // into its frame, but captures stay in the lambda object, which is gone after this statement
    // while the routine still runs.
    StartRoutine([](QuestDisplay& panel) -> Routine {
        co_yield FastTween::Tween(0.0f, 1.0f, panel._fadeTime,
                                  [&panel](float alpha) { panel._canvasGroup->SetAlpha(alpha); });
        for (const Ref<QuestDisplayRow>& row : panel._rows) {
            if (row) {
                row->TryAnimateProgress();
            }
        }
    }(*this));
}

void QuestDisplay::OnNewRoomGenerated() {
    StopAllRoutines();
    GetSceneObject().SetActive(false);
}

}  // namespace rotfang
