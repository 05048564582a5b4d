/*
 * Defines the records that the analytics manager fills and sends. Each event is a class with
 * public fields, and its EventName is the name the services receive. ListProperties gathers the
 * fields of the whole class hierarchy into one PropertyList, from the most derived class down to
 * the base, and GenerateDataDictionary gives them as names and values. The mission, room, slot and
 * upgrade bases hold fields shared by several events, so that one helper can fill them. A handler
 * sets the event's own fields first, and SendEvent then stamps the common ones, which hold
 * defaults until that point.
 */
#pragma once

#include "data/catalogues/rarity_type.hpp"
#include "engine/platform/services/report_value.hpp"

#include <optional>
#include <string>
#include <vector>

namespace rotfang {

/// Where a property of an event record must not go.
enum class ReportMarker {
    // The default: the property goes to the own endpoint and to the platform services alike.
    None,
    /// Kept out of the game's own event endpoint.
    VeskIgnore,
    /// Kept out of the four platform services.
    NonVeskIgnore,
};

/// The properties of a record as it lists them: name, value and marker, in order.
class PropertyList {
public:
    // One listed property. The value may be null, which is how an unset optional field is carried
    // until the dictionary drops it.
    struct Entry {
        std::string name;
        ReportValue value;
        ReportMarker marker = ReportMarker::None;
    };

    // Appends without looking for an earlier entry of the same name, so entries keep the order of
    // the calls and a repeated name stays in the list twice.
    void Add(std::string name, ReportValue value, ReportMarker marker = ReportMarker::None) {
        _entries.push_back({std::move(name), std::move(value), marker});
    }
    // Taken for optional fields: an empty optional is listed as a null ReportValue and a set one
    // as its held value, so ReportValue must be constructible from T. Both then go through the
    // overload above.
    template <typename T>
    void Add(std::string name, const std::optional<T>& value, ReportMarker marker = ReportMarker::None) {
        Add(std::move(name), value ? ReportValue(*value) : ReportValue(), marker);
    }
    // Gives the list's own vector. References to entries do not survive a later Add that
    // reallocates it, nor the end of the list.
    const std::vector<Entry>& Entries() const { return _entries; }

private:
    std::vector<Entry> _entries;
};

ReportValue RarityReport(RarityType rarity);

/// An analytics event: a plain record whose property names are the keys every service receives. The
/// common fields are stamped by the manager just before sending.
class AnalyticsEventBase {
public:
    virtual ~AnalyticsEventBase() = default;
    // Pure, so each concrete event must supply a name. The manager also uses it to label failures.
    virtual std::string EventName() const = 0;

    /// Name to value, leaving out null values and the properties that carry `leaveOut`; the record's
    /// own properties first, then those of each base in turn.
    ReportValue::Members GenerateDataDictionary(ReportMarker leaveOut) const;

    // This field and the others down to Boss are overwritten by SendEvent, so a value set by a
    // handler is lost and a read before the send gives the default.
    int PlayerLevel = 0;
    // Counts from 0 within a session, as the counter goes back to 0 when a session starts.
    int EventNumber = 0;
    // Counts sessions across runs, starting at 1 when the settings store holds no number yet.
    int SessionNumber = 0;
    std::optional<std::string> Version;
    std::optional<std::string> GameID;
    std::optional<std::string> IP;
    std::optional<std::string> UDID;
    std::optional<std::string> IDFA;
    // Null when there is no attribution service to ask.
    std::optional<std::string> AttributionID;
    std::optional<std::string> OS;
    std::optional<std::string> ApplicationPlatform;
    // This and the next four fields stay null until attribution data with their key has arrived.
    std::optional<std::string> AdId;
    std::optional<std::string> AdChannel;
    std::optional<std::string> AdSet;
    std::optional<std::string> Campaign;
    std::optional<std::string> CampaignId;
    int GemsBalance = 0;
    int EnergyBalance = 0;
    int CoinsBalance = 0;
    // World and Boss come from the player record at the time of sending, whereas MissionWorld and
    // MissionBoss come from the mission's own report.
    int World = 0;
    int Boss = 0;

protected:
    /// Lists the class's own properties, then calls its base's.
    virtual void ListProperties(PropertyList& list) const;
};

/// A weapon as reported: its name, rarity name and level in the record.
struct WeaponAnalyticsData {
    std::string Name;
    std::string Rarity;
    int Level = 0;
    ReportValue Report() const;
};

/// The player as reported: current and starting health and the weapon's damage per second, truncated.
struct PlayerAnalyticsData {
    int HP = 0;
    int MaxHP = 0;
    int DPS = 0;
    ReportValue Report() const;
};

/// One choice offered by a picker.
struct SlotAnalyticsData {
    std::string Name;
    std::string Rarity;
    ReportValue Report() const;
};

// Describes the running mission. PopulateBaseMissionEvent fills these fields from a single
// MissionReport, so they belong to the same moment.
class AnalyticsEventMissionBase : public AnalyticsEventBase {
public:
    // Repeats the name held in WeaponState as plain text; both stay null when the mission reports
    // no weapon.
    std::optional<std::string> EquippedWeapon;
    std::optional<std::string> MissionId;
    int MissionRoomsCount = 0;
    std::optional<WeaponAnalyticsData> WeaponState;
    std::optional<PlayerAnalyticsData> PlayerState;
    int MissionWorld = 0;
    int MissionBoss = 0;
    // Kept as the raw float here; the mobile analytics service also gets it times 100 as a whole
    // number.
    float BaseDifficulty = 0;
    int SurvivorsTaken = 0;

protected:
    void ListProperties(PropertyList& list) const override;
};

// Adds the room to the mission fields. PopulateBaseMissionRoomEvent fills both layers in one call.
class AnalyticsEventMissionRoomBase : public AnalyticsEventMissionBase {
public:
    int RoomStar = 0;
    std::optional<std::string> RoomType;
    int RoomIndex = 0;
    // Stored without "(Clone)" marks, so that copies of one room report the same id.
    std::optional<std::string> RoomId;

protected:
    void ListProperties(PropertyList& list) const override;
};

// Base of the picker events. The meta perk picker leaves the mission and room layers at their
// defaults; the other two fill them.
class AnalyticsEventMissionSlotBase : public AnalyticsEventMissionRoomBase {
public:
    std::optional<std::vector<SlotAnalyticsData>> Slots;
    int RerollCost = 0;
    // Either "Picked" or "Reroll", decided by whether the action holds a picked slot. PickedSlot
    // and PickedSlotName stay null for a reroll.
    std::optional<std::string> ActionTaken;
    std::optional<SlotAnalyticsData> PickedSlot;
    std::optional<std::string> PickedSlotName;

protected:
    void ListProperties(PropertyList& list) const override;
};

class AnalyticsEventUpgradeItemBase : public AnalyticsEventBase {
public:
    int Level = 0;
    // Price in coins looked up for the level below Level; stays 0 when the item has no metadata.
    int Cost = 0;
    std::optional<std::string> Name;

protected:
    void ListProperties(PropertyList& list) const override;
};

class AnalyticsEventStartSession final : public AnalyticsEventBase {
public:
    std::string EventName() const override { return "Session_Start"; }
    int PermanentPerksPoint = 0;

protected:
    void ListProperties(PropertyList& list) const override;
};

class AnalyticsEventEndSession final : public AnalyticsEventBase {
public:
    std::string EventName() const override { return "Session_End"; }
    // Seconds since the session began less the time spent paused, with 0 as the lowest value.
    int SessionLength = 0;

protected:
    void ListProperties(PropertyList& list) const override;
};

// Adds no fields: the name and the common properties are the whole message.
class AnalyticsEventGDPRAgreement final : public AnalyticsEventBase {
public:
    std::string EventName() const override { return "GDPR"; }
};

class AnalyticsEventTutorialStart final : public AnalyticsEventBase {
public:
    std::string EventName() const override { return "Tutorial_Start"; }
};

class AnalyticsEventTutorialEnd final : public AnalyticsEventBase {
public:
    std::string EventName() const override { return "Tutorial_Complete"; }
};

class AnalyticsEventFinishedWorld final : public AnalyticsEventBase {
public:
    std::string EventName() const override { return "FinishedWorld"; }
};

class AnalyticsEventTutorialStep final : public AnalyticsEventBase {
public:
    std::string EventName() const override { return "Tutorial_Step"; }
    int Step = 0;

protected:
    void ListProperties(PropertyList& list) const override;
};

// Serves both outcomes of a purchase. With ActionType "Approved" the currency and transaction id
// are set; with "Failed" the error message is set instead.
class AnalyticsEventInAppPurchase final : public AnalyticsEventBase {
public:
    std::string EventName() const override { return "InApp_Purchase"; }
    std::optional<std::string> ActionType;
    std::optional<std::string> ErrorMessage;
    std::optional<std::string> ItemType;
    double ItemPrice = 0;
    std::optional<std::string> PriceCurrency;
    std::optional<std::string> TransactionId;

protected:
    void ListProperties(PropertyList& list) const override;
};

class AnalyticsEventNotificationLanding final : public AnalyticsEventBase {
public:
    std::string EventName() const override { return "Notification_Clicked"; }
    int Id = 0;
    std::optional<std::string> Text;

protected:
    void ListProperties(PropertyList& list) const override;
};

class AnalyticsEventBossCleared final : public AnalyticsEventBase {
public:
    std::string EventName() const override { return "Boss_Cleared"; }
    int AttemptsBeforeWinning = 0;

protected:
    void ListProperties(PropertyList& list) const override;
};

class AnalyticsEventChestOpened final : public AnalyticsEventBase {
public:
    std::string EventName() const override { return "Chest_Open"; }
    int CardTypeAmount = 0;
    RarityType ChestType = RarityType::Common;
    int GainedCoins = 0;
    int GainedGems = 0;

protected:
    void ListProperties(PropertyList& list) const override;
};

class AnalyticsEventDailyBonusCollected final : public AnalyticsEventBase {
public:
    std::string EventName() const override { return "Daily_Bonus_Collected"; }
    int BonusDay = 0;

protected:
    void ListProperties(PropertyList& list) const override;
};

class AnalyticsEventDailyQuestCollected final : public AnalyticsEventBase {
public:
    std::string EventName() const override { return "Daily_Quest_Collected"; }
    int GemsReward = 0;
    int QuestTarget = 0;
    std::optional<std::string> QuestType;

protected:
    void ListProperties(PropertyList& list) const override;
};

class AnalyticsEventUpgradeSurvivor final : public AnalyticsEventUpgradeItemBase {
public:
    std::string EventName() const override { return "Upgrade_Survivor"; }
};

class AnalyticsEventUpgradeWeapon final : public AnalyticsEventUpgradeItemBase {
public:
    std::string EventName() const override { return "Upgrade_Weapon"; }
    std::optional<std::string> Rarity;

protected:
    void ListProperties(PropertyList& list) const override;
};

// The services know this event as "Survivor_Speed_Up", so that text must stay when the class is
// renamed, or later events arrive under a new name.
class AnalyticsEventSurvivorHealed final : public AnalyticsEventBase {
public:
    std::string EventName() const override { return "Survivor_Speed_Up"; }
    std::optional<std::string> Name;
    int Level = 0;
    int GemCost = 0;

protected:
    void ListProperties(PropertyList& list) const override;
};

// Sent when the gem balance falls: ItemPrice is the size of the fall and ItemType the reason given
// for it.
class AnalyticsEventPremiumPurchase final : public AnalyticsEventBase {
public:
    std::string EventName() const override { return "Premium_Purchase"; }
    int ItemPrice = 0;
    std::optional<std::string> ItemType;

protected:
    void ListProperties(PropertyList& list) const override;
};

class AnalyticsEventMissionStart final : public AnalyticsEventMissionBase {
public:
    std::string EventName() const override { return "Mission_Start"; }
};

class AnalyticsEventMissionEnd final : public AnalyticsEventMissionRoomBase {
public:
    std::string EventName() const override { return "Mission_End"; }
    int GemsReward = 0;
    int CoinsReward = 0;
    // Sum of the falls in the gem balance since the starting weapon was picked; gains in between
    // do not lower it.
    int GemsSpent = 0;
    int PerksRerollCount = 0;
    // Game time from picking the starting weapon to the end of the mission, with the fraction cut
    // off.
    int PlayTime = 0;
    bool DidRevive = false;
    std::vector<float> RoomDifficulties;
    bool DidAbort = false;
    bool DidWin = false;

protected:
    void ListProperties(PropertyList& list) const override;
};

class AnalyticsEventMissionPerkSlot final : public AnalyticsEventMissionSlotBase {
public:
    std::string EventName() const override { return "Mission_Perk_Slot"; }
};

class AnalyticsEventMissionWeaponSlot final : public AnalyticsEventMissionSlotBase {
public:
    std::string EventName() const override { return "Mission_Weapon_Slot"; }
    // Stays 0 when the action carries no picked id.
    int PickedLevel = 0;

protected:
    void ListProperties(PropertyList& list) const override;
};

class AnalyticsEventMissionMetaPerkSlot final : public AnalyticsEventMissionSlotBase {
public:
    std::string EventName() const override { return "Meta_Perk_Slot"; }
    int PickedLevel = 0;

protected:
    void ListProperties(PropertyList& list) const override;
};

}  // namespace rotfang
