/*
 * Shows the player's daily quest slots as rows of a popup, lets finished quests be collected, and
 * counts them on a menu badge. The slots live in the saved player state; a row keeps only a slot
 * index and looks the slot up again whenever it draws or acts. A row must be bound to its index
 * before it draws. From then on its redraw picks one of two faces, quest or countdown, and a
 * countdown that ends has the quest controller refill the slot and redraws the row. The badge
 * counts from the same slots, independently of the rows.
 */
#include "menus/daily/daily_missions.hpp"

#include "data/quests/base_quest.hpp"
#include "data/quests/player_quests_state.hpp"
#include "data/quests/quest_controller.hpp"
#include "data/record/player_state_controller.hpp"
#include "data/record/progression_state.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/template.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"
#include "menus/daily/daily_bonus_screen.hpp"
#include "menus/main_ui_manager.hpp"
#include "menus/store/store_controller.hpp"
#include "menus/top_bar.hpp"
#include "toolkit/timing/timer.hpp"

#include <cmath>
#include <optional>

namespace rotfang {

namespace {

// The number of icons sent to the top bar is fixed and doesn't follow the size of the gem reward.
constexpr int CollectIcons = 5;
/// The countdown ends a second after the slot's refresh; past that by more than this, the device's clock
/// was set on.
constexpr double ClockSlackSeconds = 2;
// Hours are not wrapped into days: 93784 seconds left reads 26:03:04.
constexpr const char* RefreshFormat = "{0}:{1}:{2}";

}  // namespace

void DailyMissionRow::Describe(Fields<DailyMissionRow>& fields) {
    fields.Required("descriptionText", &DailyMissionRow::_descriptionText);
    fields.Required("gemRewardText", &DailyMissionRow::_gemRewardText);
    fields.Required("progressText", &DailyMissionRow::_progressText);
    fields.Required("refreshTimerText", &DailyMissionRow::_refreshTimerText);
    fields.Required("progressFillImage", &DailyMissionRow::_progressFillImage);
    fields.Required("questShownContainer", &DailyMissionRow::_questShownContainer);
    fields.Required("timerContainer", &DailyMissionRow::_timerContainer);
    fields.Required("inProgressContainer", &DailyMissionRow::_inProgressContainer);
    fields.Required("completedContainer", &DailyMissionRow::_completedContainer);
    fields.Required("collectButton", &DailyMissionRow::_collectButton);
}

void DailyMissionRow::Awake() {
    _collectButton->Clicked.Add(this, &DailyMissionRow::OnClickedCollect);
}

// Catches a clock set forward during a countdown. The redraw drops the timer first, and starts
// another only if the slot waits for a time still ahead, so a slot that stays claimed past its
// refresh isn't retried here on every frame.
void DailyMissionRow::Update() {
    // The countdown runs on the frame clock, and the device's clock may be set past the slot's refresh.
    if (_timer == nullptr) {
        return;
    }
    const ActiveQuestState* slot = Quest();
    const std::optional<DateTime> refresh = slot != nullptr ? slot->DateRefreshed() : std::nullopt;
    if (refresh && refresh->AddSeconds(ClockSlackSeconds) < LocalNow()) {
        QuestController::TryRefreshQuests();
        RefreshDisplayedQuest();
    }
}

// Until Bind has run the index is still 0, so without this check a row enabled early would draw
// the first slot's quest whichever slot it is meant for.
void DailyMissionRow::OnEnabled() {
    if (_bound) {
        RefreshDisplayedQuest();
    }
}

void DailyMissionRow::OnDestroyed() {
    StopTimer();
}

// Can be called with no timer running, and also from inside the timer's own end callback, by way
// of RefreshDisplayedQuest.
void DailyMissionRow::StopTimer() {
    if (_timer) {
        _timer->Dispose();
        _timer.reset();
    }
}

void DailyMissionRow::Bind(size_t slot) {
    _slot = slot;
    _bound = true;
    RefreshDisplayedQuest();
}

// Gives null when the index is past the last slot. The pointer leads into the state's own vector,
// so take it anew after anything that may refill or resize the slots, rather than keeping it.
ActiveQuestState* DailyMissionRow::Quest() const {
    std::vector<ActiveQuestState>& slots = PlayerStateController::GetState().Quests().ActiveQuests();
    return _slot < slots.size() ? &slots[_slot] : nullptr;
}

// Redraws the row from its slot and can be called at any time. The old countdown is stopped first,
// so a row never has two timers writing to one label. When the slot, its refresh date or its quest
// is absent, it logs a warning and leaves the remaining texts as they were.
void DailyMissionRow::RefreshDisplayedQuest() {
    StopTimer();
    ActiveQuestState* slot = Quest();
    if (slot == nullptr) {
        Log::Warning("Quest is null!");
        return;
    }
    const bool claimed = slot->IsClaimed();
    _questShownContainer->SetActive(!claimed);
    _timerContainer->SetActive(claimed);
    if (claimed) {
        const std::optional<DateTime> refresh = slot->DateRefreshed();
        if (!refresh) {
            Log::Warning("No date refresh");
            return;
        }
        // Rounding up and adding one makes the countdown end between one and two seconds after the
        // refresh time, never before it. With 90.2 seconds left it runs for 92 and ends 1.8
        // seconds late, just inside ClockSlackSeconds, so Update doesn't step in while the clocks
        // agree. A refresh that passed half a second ago gives 0 + 1 = 1, which counts as over.
        const int seconds = static_cast<int>(std::ceil(refresh->SecondsSince(LocalNow()))) + 1;
        Ref<DailyMissionRow> self(*this);
        // The slot's wait may be over already: it is filled first, so that the redraw can't start the
        // same finished countdown again and again.
        if (seconds <= 1) {
            QuestController::TryRefreshQuests();
            // The slot is looked up again after the refill, and the row redraws only if it is no
            // longer claimed. A slot that is still claimed would lead straight back here, and the
            // call would never end.
            if (!Quest()->IsClaimed()) {
                RefreshDisplayedQuest();
            }
            return;
        }
        // Both callbacks hold a Ref and check it, because the timer may outlast the row; one that
        // fires after the row is gone does nothing.
        _timer = Timer::StartNewTimer(
            seconds,
            [self](int left) {
                if (DailyMissionRow* row = self.Get()) {
                    row->_refreshTimerText->SetText(FormatCountdown(RefreshFormat, left));
                }
            },
            true,
            [self] {
                // The refill comes before the redraw, which would otherwise find the slot still
                // claimed.
                if (DailyMissionRow* row = self.Get()) {
                    QuestController::TryRefreshQuests();
                    row->RefreshDisplayedQuest();
                }
            });
        return;
    }
    const BaseQuest* quest = slot->Quest();
    if (quest == nullptr) {
        Log::Warning("Inner quest is null!");
        return;
    }
    _descriptionText->SetText(quest->GetTextualDescription());
    _progressText->SetText(fmt::format("{}/{}", FormatGrouped(quest->CurrentProgress), FormatGrouped(quest->Target)));
    _progressFillImage->SetFillAmount(quest->PercentageProgress());
    _inProgressContainer->SetActive(!slot->IsDone());
    _completedContainer->SetActive(slot->IsDone());
    _gemRewardText->SetText(FormatGrouped(quest->Reward));
}

// Pays out once per finished quest: when TryResolveQuest refuses, nothing is saved, no icons fly
// and the row stays as it is. The save comes before the animation, so the gems don't depend on the
// flight finishing.
void DailyMissionRow::OnClickedCollect() {
    ActiveQuestState* slot = Quest();
    if (slot == nullptr || slot->Quest() == nullptr) {
        return;
    }
    PlayerState& record = PlayerStateController::GetState();
    if (!QuestController::TryResolveQuest(*slot->Quest(), record.Quests())) {
        return;
    }
    // The quest's gems must outlive a crash like every other gain.
    PlayerStateController::Save(false);
    FlyToTopBar(ResourceType::Gems, _collectButton->GetSceneObject(), CollectIcons);
    RefreshDisplayedQuest();
}

void DailyMissionsPopup::Describe(Fields<DailyMissionsPopup>& fields) {
    fields.Inherit<MonoSingleton<DailyMissionsPopup>>();
    fields.Required("rowTemplate", &DailyMissionsPopup::_rowTemplate);
    fields.Required("container", &DailyMissionsPopup::_container);
    fields.Method("Open", &DailyMissionsPopup::Open);
    fields.Method("Close", &DailyMissionsPopup::Close);
}

// Rows are made from the number of slots at this moment, and each is bound to its index, so row
// order follows slot order. A slot added to the state later gets no row.
void DailyMissionsPopup::InternalInit() {
    const size_t slots = PlayerStateController::GetState().Quests().ActiveQuests().size();
    for (size_t slot = 0; slot < slots; ++slot) {
        SceneObject& row = _rowTemplate->Instantiate(ContentSystem::Current().Assets(), {.parent = _container.Get()});
        if (DailyMissionRow* shown = row.GetComponent<DailyMissionRow>()) {
            shown->Bind(slot);
            _rows.emplace_back(*shown);
        }
    }
}

// Slots whose wait is over are refilled before the popup is shown, because rows draw what the
// slots hold as they become enabled.
void DailyMissionsPopup::Open() {
    QuestController::TryRefreshQuests();
    if (TabScreen* screen = GetComponent<TabScreen>()) {
        screen->Open();
    } else {
        GetSceneObject().SetActive(true);
    }
}

void DailyMissionsPopup::Close() {
    if (TabScreen* screen = GetComponent<TabScreen>()) {
        screen->Close();
    } else {
        GetSceneObject().SetActive(false);
    }
}

void DailyMissionsButton::Describe(Fields<DailyMissionsButton>& fields) {
    fields.Inherit<MonoSingleton<DailyMissionsButton>>();
    fields.Required("notificationContainer", &DailyMissionsButton::_notificationContainer);
    fields.Required("notificationCounterText", &DailyMissionsButton::_notificationCounterText);
    fields.Method("Open", &DailyMissionsButton::Open);
}

// The handler captures a bare pointer to this button, so it is registered under the button as
// owner and OnDestroyed must remove it; otherwise a later completed quest would call into a
// destroyed object.
void DailyMissionsButton::InternalInit() {
    QuestController::QuestCompleted().Add(this, [this](ActiveQuestState&) { RefreshNotifications(); });
    RefreshNotifications();
}

void DailyMissionsButton::OnEnabled() {
    RefreshNotifications();
}

void DailyMissionsButton::OnDestroyed() {
    QuestController::QuestCompleted().RemoveOwner(this);
}

// Progress is a fraction, with 1 meaning complete. With one slot claimed, one at 1.0 and one at
// 0.4, the count is 1: a claimed slot is left out whatever its progress, and so is a slot without
// a quest.
int DailyMissionsButton::ReadyCount() const {
    int ready = 0;
    for (const ActiveQuestState& slot : PlayerStateController::GetState().Quests().ActiveQuests()) {
        if (!slot.IsClaimed() && slot.Quest() != nullptr && slot.Quest()->PercentageProgress() >= 1) {
            ++ready;
        }
    }
    return ready;
}

void DailyMissionsButton::RefreshNotifications() {
    const int ready = ReadyCount();
    _notificationContainer->SetActive(ready > 0);
    _notificationCounterText->SetText(std::to_string(ready));
}

void DailyMissionsButton::Open() {
    if (DailyMissionsPopup* popup = DailyMissionsPopup::Instance()) {
        popup->Open();
    }
}

}  // namespace rotfang
