/*
 * Turns analytics event objects into ordered name and value lists for reporting.
 * GenerateDataDictionary starts with the event's name, calls the virtual ListProperties to collect
 * the rest, then filters out null values and entries carrying the marker it was asked to leave
 * out. Each ListProperties override adds its own properties and then calls its direct base, so the
 * most specific ones come first and the common ones last. An override that skipped that call would
 * silently lose everything its bases list.
 */
#include "services/analytics/analytics_events.hpp"

#include "engine/core/enum_names.hpp"

namespace rotfang {

namespace {

// A marker names the report an entry is left out of, not the one it belongs to: entries tagged
// NonVesk disappear when NonVeskIgnore is passed as leaveOut.
constexpr ReportMarker NonVesk = ReportMarker::NonVeskIgnore;
constexpr ReportMarker Vesk = ReportMarker::VeskIgnore;

// An empty optional becomes a null value, which GenerateDataDictionary drops, so the key is absent
// from the report. T needs a Report method of its own.
template <typename T>
ReportValue Nested(const std::optional<T>& value) {
    return value ? value->Report() : ReportValue();
}

}  // namespace

// Carries the name and the number together, so whoever writes the report out can choose either
// form.
ReportValue RarityReport(RarityType rarity) {
    return ReportEnum{std::string(EnumName(rarity)), static_cast<std::int64_t>(rarity)};
}

ReportValue::Members AnalyticsEventBase::GenerateDataDictionary(ReportMarker leaveOut) const {
    PropertyList list;
    // Every kind overrides the name, so it is listed first, as the kind's own.
    list.Add("EventName", EventName(), NonVesk);
    ListProperties(list);
    ReportValue::Members dictionary;
    for (const PropertyList::Entry& entry : list.Entries()) {
        // The None test lets a caller ask for everything, including entries whose own marker is
        // None. The null test sees only the entry itself: a null inside a nested object or list is
        // not removed here.
        if (entry.value.IsNull() || (leaveOut != ReportMarker::None && entry.marker == leaveOut)) {
            continue;
        }
        // Appending keeps the order of listing, and nothing in this loop checks for a name listed
        // twice.
        dictionary.emplace_back(entry.name, entry.value);
    }
    return dictionary;
}

// Ends the chain of every event kind in this file. Leaving out NonVeskIgnore removes the session,
// device and build details but keeps the player's level, the advertising fields from AdId to
// CampaignId, the balances, World and Boss.
void AnalyticsEventBase::ListProperties(PropertyList& list) const {
    list.Add("PlayerLevel", PlayerLevel);
    list.Add("EventNumber", EventNumber, NonVesk);
    list.Add("SessionNumber", SessionNumber, NonVesk);
    list.Add("Version", Version, NonVesk);
    list.Add("GameID", GameID, NonVesk);
    list.Add("IP", IP, NonVesk);
    list.Add("UDID", UDID, NonVesk);
    list.Add("IDFA", IDFA, NonVesk);
    list.Add("AttributionID", AttributionID, NonVesk);
    list.Add("OS", OS, NonVesk);
    list.Add("ApplicationPlatform", ApplicationPlatform, NonVesk);
    list.Add("AdId", AdId);
    list.Add("AdChannel", AdChannel);
    list.Add("AdSet", AdSet);
    list.Add("Campaign", Campaign);
    list.Add("CampaignId", CampaignId);
    list.Add("GemsBalance", GemsBalance);
    list.Add("EnergyBalance", EnergyBalance);
    list.Add("CoinsBalance", CoinsBalance);
    list.Add("World", World);
    list.Add("Boss", Boss);
}

// Members of a nested object have no markers of their own, so the object is kept or dropped whole
// by the marker of the entry that holds it.
ReportValue WeaponAnalyticsData::Report() const {
    return ReportValue::Members{{"Name", Name}, {"Rarity", Rarity}, {"Level", Level}};
}

ReportValue PlayerAnalyticsData::Report() const {
    return ReportValue::Members{{"HP", HP}, {"MaxHP", MaxHP}, {"DPS", DPS}};
}

ReportValue SlotAnalyticsData::Report() const {
    return ReportValue::Members{{"Name", Name}, {"Rarity", Rarity}};
}

// The weapon is listed in two forms with opposite markers. Leaving out NonVeskIgnore keeps
// EquippedWeapon and drops the WeaponState object; leaving out VeskIgnore does the reverse, and
// None allows both.
void AnalyticsEventMissionBase::ListProperties(PropertyList& list) const {
    list.Add("EquippedWeapon", EquippedWeapon, Vesk);
    list.Add("MissionId", MissionId, NonVesk);
    list.Add("MissionRoomsCount", MissionRoomsCount, NonVesk);
    list.Add("WeaponState", Nested(WeaponState), NonVesk);
    list.Add("PlayerState", Nested(PlayerState), NonVesk);
    list.Add("MissionWorld", MissionWorld);
    list.Add("MissionBoss", MissionBoss);
    list.Add("BaseDifficulty", BaseDifficulty);
    list.Add("SurvivorsTaken", SurvivorsTaken);
    AnalyticsEventBase::ListProperties(list);
}

void AnalyticsEventMissionRoomBase::ListProperties(PropertyList& list) const {
    list.Add("RoomStar", RoomStar, NonVesk);
    list.Add("RoomType", RoomType);
    list.Add("RoomIndex", RoomIndex);
    list.Add("RoomId", RoomId);
    AnalyticsEventMissionBase::ListProperties(list);
}

void AnalyticsEventMissionSlotBase::ListProperties(PropertyList& list) const {
    // Without slots the key is not listed at all, whereas a present but empty collection is still
    // added, as an empty list.
    if (Slots) {
        ReportValue::List slots;
        for (const SlotAnalyticsData& slot : *Slots) {
            slots.push_back(slot.Report());
        }
        list.Add("Slots", std::move(slots), NonVesk);
    }
    list.Add("RerollCost", RerollCost);
    list.Add("ActionTaken", ActionTaken);
    // As with the weapon, the object and the plain name carry opposite markers, so a report
    // filtered by either one holds at most one form of the pick.
    list.Add("PickedSlot", Nested(PickedSlot), NonVesk);
    list.Add("PickedSlotName", PickedSlotName, Vesk);
    AnalyticsEventMissionRoomBase::ListProperties(list);
}

void AnalyticsEventUpgradeItemBase::ListProperties(PropertyList& list) const {
    list.Add("Level", Level);
    list.Add("Cost", Cost);
    list.Add("Name", Name);
    // The cost goes out twice, as a plain number and keyed by its currency: a Cost of 200 gives
    // Cost 200 and CostArray with Coins 200. The currency is fixed here, so an upgrade paid in
    // anything else cannot use this base unchanged.
    list.Add("CostArray", ReportValue::Members{{"Coins", Cost}});
    AnalyticsEventBase::ListProperties(list);
}

void AnalyticsEventStartSession::ListProperties(PropertyList& list) const {
    list.Add("PermanentPerksPoint", PermanentPerksPoint);
    AnalyticsEventBase::ListProperties(list);
}

void AnalyticsEventEndSession::ListProperties(PropertyList& list) const {
    list.Add("SessionLength", SessionLength);
    AnalyticsEventBase::ListProperties(list);
}

void AnalyticsEventTutorialStep::ListProperties(PropertyList& list) const {
    list.Add("Step", Step);
    AnalyticsEventBase::ListProperties(list);
}

void AnalyticsEventInAppPurchase::ListProperties(PropertyList& list) const {
    list.Add("ActionType", ActionType);
    list.Add("ErrorMessage", ErrorMessage);
    list.Add("ItemType", ItemType);
    list.Add("ItemPrice", ItemPrice);
    list.Add("PriceCurrency", PriceCurrency);
    list.Add("TransactionId", TransactionId);
    AnalyticsEventBase::ListProperties(list);
}

void AnalyticsEventNotificationLanding::ListProperties(PropertyList& list) const {
    list.Add("Id", Id);
    list.Add("Text", Text);
    AnalyticsEventBase::ListProperties(list);
}

void AnalyticsEventBossCleared::ListProperties(PropertyList& list) const {
    list.Add("AttemptsBeforeWinning", AttemptsBeforeWinning);
    AnalyticsEventBase::ListProperties(list);
}

void AnalyticsEventChestOpened::ListProperties(PropertyList& list) const {
    list.Add("CardTypeAmount", CardTypeAmount);
    // The chest's kind is a rarity, converted explicitly so that the entry holds both its name and
    // its number.
    list.Add("ChestType", RarityReport(ChestType));
    list.Add("GainedCoins", GainedCoins);
    list.Add("GainedGems", GainedGems);
    AnalyticsEventBase::ListProperties(list);
}

void AnalyticsEventDailyBonusCollected::ListProperties(PropertyList& list) const {
    list.Add("BonusDay", BonusDay);
    AnalyticsEventBase::ListProperties(list);
}

void AnalyticsEventDailyQuestCollected::ListProperties(PropertyList& list) const {
    list.Add("GemsReward", GemsReward);
    list.Add("QuestTarget", QuestTarget);
    list.Add("QuestType", QuestType);
    AnalyticsEventBase::ListProperties(list);
}

void AnalyticsEventUpgradeWeapon::ListProperties(PropertyList& list) const {
    list.Add("Rarity", Rarity);
    AnalyticsEventUpgradeItemBase::ListProperties(list);
}

// Builds directly on the common base instead of the upgrade one, whose CostArray is in coins;
// healing is paid in gems, so Name, Level and the cost are listed here.
void AnalyticsEventSurvivorHealed::ListProperties(PropertyList& list) const {
    list.Add("Name", Name);
    list.Add("Level", Level);
    list.Add("GemCost", GemCost);
    list.Add("CostArray", ReportValue::Members{{"Gems", GemCost}});
    AnalyticsEventBase::ListProperties(list);
}

void AnalyticsEventPremiumPurchase::ListProperties(PropertyList& list) const {
    list.Add("ItemPrice", ItemPrice);
    list.Add("ItemType", ItemType);
    AnalyticsEventBase::ListProperties(list);
}

void AnalyticsEventMissionEnd::ListProperties(PropertyList& list) const {
    // Marked here, though the property of the same name on a collected daily quest is not. A
    // mission end filtered by NonVeskIgnore therefore still has CoinsReward and GemsSpent but no
    // GemsReward.
    list.Add("GemsReward", GemsReward, NonVesk);
    list.Add("CoinsReward", CoinsReward);
    list.Add("GemsSpent", GemsSpent);
    list.Add("PerksRerollCount", PerksRerollCount);
    list.Add("PlayTime", PlayTime);
    list.Add("DidRevive", DidRevive);
    // Difficulties keep the order they have in RoomDifficulties. The list is added even when it is
    // empty, with no check like the one for Slots.
    ReportValue::List difficulties;
    for (float difficulty : RoomDifficulties) {
        difficulties.emplace_back(difficulty);
    }
    list.Add("RoomDifficulties", std::move(difficulties));
    list.Add("DidAbort", DidAbort);
    list.Add("DidWin", DidWin);
    AnalyticsEventMissionRoomBase::ListProperties(list);
}

// Passes through the longest chain in this file: PickedLevel, then the slot, room, mission and
// common properties, all after EventName.
void AnalyticsEventMissionWeaponSlot::ListProperties(PropertyList& list) const {
    list.Add("PickedLevel", PickedLevel);
    AnalyticsEventMissionSlotBase::ListProperties(list);
}

void AnalyticsEventMissionMetaPerkSlot::ListProperties(PropertyList& list) const {
    list.Add("PickedLevel", PickedLevel);
    AnalyticsEventMissionSlotBase::ListProperties(list);
}

}  // namespace rotfang
