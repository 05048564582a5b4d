#pragma once

#include "engine/content/fields.hpp"
#include "toolkit/core/mono_singleton.hpp"

#include <memory>
#include <vector>

namespace rotfang {

class ActiveQuestState;
class Button;
class Image;
class Label;
class Template;
class Timer;

/// One daily quest slot on the daily missions popup: the quest's description, progress and gem reward,
/// and a collect button once it is done; a slot stored as claimed counts down to its next quest.
class DailyMissionRow : public QuillBehaviour {
public:
    static void Describe(Fields<DailyMissionRow>& fields);

    void Awake() override;
    void Update() override;
    void OnEnabled() override;
    void OnDestroyed() override;

    void Bind(size_t slot);
    void RefreshDisplayedQuest();
    void OnClickedCollect();

    size_t Slot() const { return _slot; }

private:
    ActiveQuestState* Quest() const;
    void StopTimer();

    Ref<Label> _descriptionText;
    Ref<Label> _gemRewardText;
    Ref<Label> _progressText;
    Ref<Label> _refreshTimerText;
    Ref<Image> _progressFillImage;
    Ref<SceneObject> _questShownContainer;
    Ref<SceneObject> _timerContainer;
    Ref<SceneObject> _inProgressContainer;
    Ref<SceneObject> _completedContainer;
    Ref<Button> _collectButton;

    size_t _slot = 0;
    bool _bound = false;
    std::shared_ptr<Timer> _timer;
};

/// The daily missions popup: a row for each of the player's three quest slots, made once.
class DailyMissionsPopup : public MonoSingleton<DailyMissionsPopup> {
public:
    static void Describe(Fields<DailyMissionsPopup>& fields);

    void Open();
    void Close();

    const std::vector<Ref<DailyMissionRow>>& Rows() const { return _rows; }

protected:
    void InternalInit() override;
    void InternalOnDestroy() override {}

private:
    AssetRef<Template> _rowTemplate;
    Ref<SceneObject> _container;
    std::vector<Ref<DailyMissionRow>> _rows;
};

/// The main menu's button to the daily missions, with a badge counting the quests ready to collect.
class DailyMissionsButton : public MonoSingleton<DailyMissionsButton> {
public:
    static void Describe(Fields<DailyMissionsButton>& fields);

    void RefreshNotifications();
    void Open();
    int ReadyCount() const;

    void OnEnabled() override;
    void OnDestroyed() override;

protected:
    void InternalInit() override;
    void InternalOnDestroy() override {}

private:
    Ref<SceneObject> _notificationContainer;
    Ref<Label> _notificationCounterText;
};

}  // namespace rotfang
