#pragma once

#include "data/record/economy_types.hpp"
#include "engine/core/event.hpp"
#include "engine/core/guid.hpp"
#include "services/analytics/analytics_events.hpp"

#include <optional>
#include <string>
#include <vector>

namespace rotfang {

class BaseQuest;

/// What the mission tells analytics of itself when asked: the fields of the mission, its current room and
/// its end. The mission controller provides it while a mission runs.
struct MissionReport {
    int world = 0;
    int boss = 0;
    int roomCount = 0;
    int survivorsTaken = 0;
    float baseDifficulty = 0;
    std::string missionId;
    std::optional<WeaponAnalyticsData> weapon;
    PlayerAnalyticsData player;
    int roomStar = 0;
    std::string roomType;
    int roomIndex = 0;
    std::string roomId;
    bool didRevive = false;
    int coinsReward = 0;
    int gemsReward = 0;
    std::vector<float> roomDifficulties;
};

class MissionReportSource {
public:
    virtual ~MissionReportSource() = default;
    virtual MissionReport Report() const = 0;
};

/// A picker closed: the choices it offered, what a reroll cost and the one taken, if any.
struct PickerAction {
    std::vector<SlotAnalyticsData> slots;
    int rerollCost = 0;
    std::optional<SlotAnalyticsData> picked;
    /// The definition of the one taken, whose level in the record is reported.
    std::optional<Guid> pickedId;
};

/// The events that the mission, the pickers, the tutorial, the menus and the boot raise for analytics. They
/// live for the whole run; the raisers include this from their sources only.
class GameSignals {
public:
    /// The mission running now, or null between missions.
    static void SetMission(const MissionReportSource* mission);
    static const MissionReportSource* Mission();

    /// The player picked the mission's starting weapon.
    static Event<>& PickedStartingWeapon();
    /// World, whether it was won, whether it was given up.
    static Event<int, bool, bool>& MissionEnded();
    /// The ability picker was rerolled, for so many gems.
    static Event<int>& AbilityRerolled();
    static Event<const PickerAction&>& AbilityPicker();
    static Event<const PickerAction&>& WeaponPicker();
    static Event<const PickerAction&>& MetaPerkPicker();
    static Event<>& TutorialStarted();
    static Event<int>& TutorialStepDone();
    static Event<>& TutorialCompleted();
    /// Gems were turned into a resource, so much of it, by the store or the conversion popup.
    static Event<ResourceType, int>& ConvertedGemsToResource();
    static Event<>& AcceptedGdpr();
    /// A daily quest was claimed: the quest claimed, before its slot gets a new one.
    static Event<const BaseQuest&>& QuestCompleted();
};

}  // namespace rotfang
