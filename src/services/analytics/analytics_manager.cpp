/*
 * Connects the game's signals to the analytics services. Init reads the device data, attaches the
 * handlers and starts a session. Handlers fill a record and pass it to SendEvent, which stamps the
 * common fields, builds the property dictionary and hands it to the services chosen by the vendor
 * bits, each guarded so that one failing service does not stop the next. Session, mission and
 * attribution data sit in one shared AnalyticsState. UseServices has to run before Init, because
 * Init reads the device data and attaches to the notification service only once.
 */
#include "services/analytics/analytics_manager.hpp"

#include "data/catalogues/metadata_controller.hpp"
#include "data/catalogues/progression_item_metadata.hpp"
#include "data/economy/chest_meta_controller.hpp"
#include "data/economy/daily_bonus_controller.hpp"
#include "data/economy/survivor_meta_controller.hpp"
#include "data/economy/weapon_meta_controller.hpp"
#include "data/quests/base_quest.hpp"
#include "data/record/player_state_controller.hpp"
#include "engine/core/enum_names.hpp"
#include "engine/core/log.hpp"
#include "engine/core/run_long.hpp"
#include "engine/scene/application.hpp"
#include "services/analytics/analytics_event_sender.hpp"
#include "services/analytics/game_signals.hpp"
#include "services/purchases/game_iap_controller.hpp"
#include "toolkit/core/mono_helper.hpp"
#include "toolkit/settings/player_prefs.hpp"

#include <cmath>
#include <random>

namespace rotfang {

namespace {

// Holds what must outlast a single event: the services, the device and campaign data stamped on
// each record, and the running session and mission counters.
struct AnalyticsState {
    AnalyticsServices services;
    std::string gameId;
    std::string udid;
    std::string idfa;
    std::string version;
    int eventNumber = 0;
    int sessionNumber = 0;
    std::string ip;
    std::string applicationPlatform;
    std::string os;
    std::optional<std::string> adId, adChannel, adSet, campaign, campaignId;
    std::optional<DateTime> timePaused;
    // Whole seconds paused in the current session, taken off its length when the end is reported.
    int totalPauseTime = 0;
    DateTime sessionStartTime;
    int gemsSpent = 0;
    int perkRerolls = 0;
    double missionStartTime = 0;
    bool isInit = false;
    // The listener that adds up gems spent in a mission; empty while none is attached, so it is
    // neither removed twice nor left behind unnoticed.
    std::optional<ListenerId> missionGems;
    /// The own payload's ids come from the system, apart from the game's seeded generator.
    std::mt19937_64 guids{std::random_device{}()};
};

// The handlers reach the shared state through this call, so they need no object of their own to
// carry it.
AnalyticsState& State() {
    return RunLong<AnalyticsState>();
}

DateTime Now() {
    return Application::Current().GetClock().Now();
}

// Builds 32 hexadecimal digits with a hyphen before digits 8, 12, 16 and 20, which gives the
// 8-4-4-4-12 text of a version 4 UUID.
std::string NewGuid() {
    std::uniform_int_distribution<int> digit(0, 15);
    std::string text;
    for (int i = 0; i < 32; ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20) {
            text += '-';
        }
        int value = digit(State().guids);
        // Digit 12 states the UUID version, so the random value is replaced by 4.
        if (i == 12) {
            value = 4;
        } else if (i == 16) {
            // Digit 16 must begin with the bits 10, the UUID variant. Keeping the low two bits
            // leaves 8, 9, a or b: a drawn 13 becomes 8 | 1 = 9.
            value = 8 | (value & 3);
        }
        text += "0123456789abcdef"[value];
    }
    return text;
}

/// Runs one service's share of an event; a failure goes to the crash reporter only.
template <typename Function>
void Guarded(const char* service, const std::string& eventName, Function&& function) {
    // The function runs at once, so callers may capture locals by reference. The catch covers
    // std::exception and what derives from it; anything else thrown passes on to the caller.
    try {
        function();
    } catch (const std::exception& error) {
        const std::string what = fmt::format("{} failed on '{}': {}", service, eventName, error.what());
        Log::Warning("{}", what);
        // The reporter is optional; without one the warning in the log is the only trace.
        if (CrashReporter* crashes = State().services.crashes) {
            try {
                crashes->LogNonFatal(what);
            } catch (...) {  // NOLINT(bugprone-empty-catch): a failing reporter must not fail what it reports
            }
        }
    }
}

// Flattens world and boss into one rising number: world 1 with boss 0 gives 1, and world 2 with
// boss 0 gives BossesPerWorld + 1. Init and OnBossCleared both use it, so CurrentLevel and LevelUp
// report on the same scale.
int EffectiveLevel(const PlayerState& record) {
    return record.CurrentBoss() + PlayerState::BossesPerWorld * (record.CurrentWorld - 1) + 1;
}

// Asks the running mission for a report. With no mission it throws instead of returning an empty
// one, so a handler that needs mission data stops before it sends an event full of zeros.
MissionReport CurrentMission() {
    const MissionReportSource* mission = GameSignals::Mission();
    if (mission == nullptr) {
        throw std::runtime_error("no mission is running");
    }
    return mission->Report();
}

void PopulateBaseMissionEvent(AnalyticsEventMissionBase& record, const MissionReport& mission) {
    record.MissionWorld = mission.world;
    record.MissionBoss = mission.boss;
    record.MissionRoomsCount = mission.roomCount;
    record.SurvivorsTaken = mission.survivorsTaken;
    record.BaseDifficulty = mission.baseDifficulty;
    record.MissionId = mission.missionId;
    // Without a weapon both fields stay null and drop out of the report.
    if (mission.weapon) {
        record.EquippedWeapon = mission.weapon->Name;
        record.WeaponState = mission.weapon;
    }
    record.PlayerState = mission.player;
}

// Fills the mission layer first and then the room, from the same report, so the two cannot
// disagree.
void PopulateBaseMissionRoomEvent(AnalyticsEventMissionRoomBase& record, const MissionReport& mission) {
    PopulateBaseMissionEvent(record, mission);
    record.RoomStar = mission.roomStar;
    record.RoomType = mission.roomType;
    record.RoomIndex = mission.roomIndex;
    std::string roomId = mission.roomId;
    // Cuts out each "(Clone)", which is 7 characters long: "Hall(Clone)(Clone)" becomes "Hall".
    // The search starts again from the front after each cut, and the loop ends because the text
    // gets shorter every time.
    for (size_t at = roomId.find("(Clone)"); at != std::string::npos; at = roomId.find("(Clone)")) {
        roomId.erase(at, 7);
    }
    record.RoomId = roomId;
}

void PopulateBaseSlotEvent(AnalyticsEventMissionSlotBase& record, const PickerAction& action, bool withRoom) {
    record.RerollCost = action.rerollCost;
    record.Slots = action.slots;
    if (action.picked) {
        record.PickedSlotName = action.picked->Name;
        record.PickedSlot = action.picked;
        record.ActionTaken = "Picked";
    } else {
        record.ActionTaken = "Reroll";
    }
    // Only a picker that runs inside a mission may ask for this, because CurrentMission throws
    // when there is none. With false the mission and room fields keep their defaults.
    if (withRoom) {
        PopulateBaseMissionRoomEvent(record, CurrentMission());
    }
}

// World 2 and boss 3 give "2:3". The start and the end of a progression both take their name from
// here, so the format stays the same for the two.
std::string ProgressionName(int world, int boss) {
    return fmt::format("{}:{}", world, boss);
}

// Turns the difficulty into the whole number the mobile service takes: 1.25 becomes 125. Rounding
// to the nearest matters because a plain cast would cut 124.99 down to 124.
int Difficulty(float baseDifficulty) {
    return static_cast<int>(std::lround(baseDifficulty * 100.0f));
}

// Lets a handler send an event built in place. SendEvent takes a non-const reference, which a
// temporary cannot bind to, while the named parameter here is an lvalue.
template <typename Event>
void Send(Event&& record, int vendors) {
    AnalyticsManager::SendEvent(record, vendors);
}

}  // namespace

// Replaces the whole set. The services are held as pointers, so they must stay alive for as long
// as events can be sent.
void AnalyticsManager::UseServices(const AnalyticsServices& services) {
    State().services = services;
}

bool AnalyticsManager::IsInit() {
    return State().isInit;
}

void AnalyticsManager::Init(const std::string& gameId) {
    AnalyticsState& state = State();
    if (state.isInit) {
        return;
    }
    // Set before the work below, so that a second or nested call returns early and cannot attach
    // the listeners again, which would send their events twice.
    state.isInit = true;
    const AnalyticsServices& services = state.services;
    if (services.social != nullptr) {
        services.social->Initialise();
    }
    state.eventNumber = 0;
    // Read before StartNewSession, since the Session_Start event already carries these values.
    // Without a device they stay empty.
    if (DeviceInfo* device = services.device) {
        state.udid = device->UniqueId();
        state.applicationPlatform = std::string(EnumName(device->Platform()));
        state.os = device->OperatingSystem();
        state.version = device->ApplicationVersion();
        state.ip = device->HostAddress();
        state.idfa = device->AdvertisingId();
    }
    state.gameId = gameId;

    // The listeners attached from here on are not removed again in this class; the isInit check
    // above is what keeps each of them single.
    GameIAPController::ProductPurchaseSuccess().Add(&OnIapComplete);
    GameIAPController::ProductPurchaseFail().Add(&OnIapFailed);
    if (services.notifications != nullptr) {
        services.notifications->Clicked.Add(&OnNotificationClicked);
    }
    PlayerState& record = PlayerStateController::GetState();
    record.PassedWorld.Add(&OnPassedWorld);
    record.BossCleared.Add(&OnBossCleared);
    GameSignals::MissionEnded().Add(&OnMissionEnded);
    GameSignals::PickedStartingWeapon().Add(&OnPickedStartingWeapon);
    SurvivorMetaController::SurvivorHealed().Add(&OnSurvivorHealed);
    GameSignals::AbilityRerolled().Add(&OnPerkRerolled);
    GameSignals::AbilityPicker().Add(&AbilityPickerScreenOnActionTaken);
    GameSignals::WeaponPicker().Add(&WeaponPickerScreenOnActionTaken);
    GameSignals::MetaPerkPicker().Add(&MetaPerkPickerScreenOnActionTaken);
    GameSignals::QuestCompleted().Add(&OnQuestCompleted);
    // Survivor and weapon upgrades share one handler, which tells them apart by the item's kind.
    SurvivorMetaController::SurvivorUpgraded().Add(&OnContentUpgrade);
    WeaponMetaController::WeaponUpgraded().Add(&OnContentUpgrade);
    ChestMetaController::ChestOpened().Add(&OnChestOpened);
    GameSignals::TutorialCompleted().Add(&OnTutorialCompleted);
    GameSignals::TutorialStarted().Add(&OnTutorialStarted);
    GameSignals::TutorialStepDone().Add(&OnTutorialStepDone);
    // Reports each fall of the balance as its own event. The sum for a mission is kept by a second
    // listener, which OnPickedStartingWeapon adds.
    record.GemsChanged.Add(&OnGemsChanged);
    GameSignals::ConvertedGemsToResource().Add(&OnConvertedGemsToResource);
    DailyBonusController::BonusClaimed().Add(&OnDailyBonusClaimed);
    GameSignals::AcceptedGdpr().Add(&OnAcceptedGdpr);

    // Sets the session's start time before the pause listener is attached, so a pause is always
    // measured against a real start.
    StartNewSession();
    QvMonoHelper::HelperObject().ApplicationPause.Add(&OnApplicationPause);
    if (services.mobile != nullptr) {
        Guarded("The mobile analytics service", "Init", [&] {
            services.mobile->ApplicationVersion(state.version);
            services.mobile->CurrentLevel(EffectiveLevel(record));
        });
    }
}

// Copies the known campaign keys into the state. A key that is absent leaves the earlier value in
// place, so the data may come in several parts. Events sent from then on carry the values; earlier
// ones are not sent again.
void AnalyticsManager::ProcessAttributionData(const std::map<std::string, std::string>& data) {
    AnalyticsState& state = State();
    // Pairs each key with the address of the field it fills, so a further key needs one more row
    // and no new branch.
    const std::pair<const char*, std::optional<std::string>*> fields[] = {{"ad_id", &state.adId},
                                                                          {"af_channel", &state.adChannel},
                                                                          {"adset", &state.adSet},
                                                                          {"campaign", &state.campaign},
                                                                          {"campaign_id", &state.campaignId}};
    for (const auto& [key, field] : fields) {
        if (const auto found = data.find(key); found != data.end()) {
            *field = found->second;
        }
    }
}

// Flattens a dictionary for the two services that take ReportParameters. Integers and doubles stay
// numbers, an enum becomes its number, and booleans and strings become text. Other kinds, such as
// nested members, match no branch and are left out without notice.
ReportParameters AnalyticsManager::ToParameters(const ReportValue::Members& dictionary) {
    ReportParameters parameters;
    for (const auto& [name, value] : dictionary) {
        std::visit(
            [&](const auto& held) {
                using T = std::decay_t<decltype(held)>;
                if constexpr (std::is_same_v<T, std::int64_t> || std::is_same_v<T, double>) {
                    parameters.emplace_back(name, held);
                } else if constexpr (std::is_same_v<T, ReportEnum>) {
                    // Has to sit in an if constexpr branch, because the other held types have no
                    // number member and would not compile here.
                    parameters.emplace_back(name, held.number);
                } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
                    parameters.emplace_back(name, value.Text());
                }
            },
            value.Variant());
    }
    return parameters;
}

// Turns every 3 bytes into 4 characters and pads the last group with '='. The single byte "M"
// (0x4D) makes the group 0x4D0000 and gives "TQ=="; empty input gives empty text.
std::string AnalyticsManager::Base64(std::string_view bytes) {
    static constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t left = std::min<size_t>(3, bytes.size() - i);
        std::uint32_t group = 0;
        for (size_t j = 0; j < 3; ++j) {
            // The cast to unsigned char matters where char is signed: a byte of 0x80 or more would
            // otherwise spread its sign bits over the group. Missing bytes count as 0.
            group = (group << 8) | (j < left ? static_cast<unsigned char>(bytes[i + j]) : 0u);
        }
        for (size_t j = 0; j < 4; ++j) {
            // A group with left bytes yields left + 1 characters: 1 byte gives two characters and
            // two '=', 2 bytes give three and one, and 3 bytes give four.
            text += j <= left ? Alphabet[(group >> (18 - 6 * j)) & 63] : '=';
        }
    }
    return text;
}

std::vector<std::uint8_t> AnalyticsManager::EncodeOwnPayload(const AnalyticsEventBase& analyticsEvent,
                                                             const std::string& guid) {
    // Wraps the name, the properties and the id in one JSON object, then returns its Base64 text
    // as bytes. The dictionary is built anew here because the own endpoint leaves out different
    // properties from the platform services.
    const ReportValue payload =
        ReportValue::Members{{"event", analyticsEvent.EventName()},
                             {"properties", analyticsEvent.GenerateDataDictionary(ReportMarker::VeskIgnore)},
                             {"guid", guid}};
    const std::string base64 = Base64(payload.Json(2));
    return {base64.begin(), base64.end()};
}

// Stamps the record in place, so callers can read the common fields afterwards, and then sends it.
// The vendors argument is a set of bits; a platform service is called when its bit is set and its
// pointer is not null. Stamping has to come before the dictionaries are built, as they are made
// from these fields.
void AnalyticsManager::SendEvent(AnalyticsEventBase& analyticsEvent, int vendors) {
    AnalyticsState& state = State();
    const AnalyticsServices& services = state.services;
    PlayerState& record = PlayerStateController::GetState();
    analyticsEvent.PlayerLevel = record.Xp().Level;
    analyticsEvent.GemsBalance = record.Gems();
    analyticsEvent.CoinsBalance = record.Coins();
    analyticsEvent.EnergyBalance = record.Energy();
    analyticsEvent.World = record.CurrentWorld;
    analyticsEvent.Boss = record.CurrentBoss();
    // The post-increment gives the first event after IncrementSession the number 0 and the next
    // one 1. The count rises even if no service takes the event.
    analyticsEvent.EventNumber = state.eventNumber++;
    analyticsEvent.SessionNumber = state.sessionNumber;
    if (state.ip.empty() && services.device != nullptr) {
        // The look-up runs apart; the address joins the events once it is known.
        state.ip = services.device->HostAddress();
    }
    analyticsEvent.Version = state.version;
    analyticsEvent.IP = state.ip;
    analyticsEvent.GameID = state.gameId;
    analyticsEvent.OS = state.os;
    analyticsEvent.ApplicationPlatform = state.applicationPlatform;
    analyticsEvent.UDID = state.udid;
    analyticsEvent.IDFA = state.idfa;
    // Asked for at every send, unlike the device ids, which Init reads once.
    analyticsEvent.AttributionID =
        services.attribution != nullptr ? std::optional(services.attribution->InstallId()) : std::nullopt;
    analyticsEvent.AdId = state.adId;
    analyticsEvent.AdSet = state.adSet;
    analyticsEvent.AdChannel = state.adChannel;
    analyticsEvent.Campaign = state.campaign;
    analyticsEvent.CampaignId = state.campaignId;

    const std::string name = analyticsEvent.EventName();
    const std::string guid = NewGuid();
    // Built once and shared by the platform services below.
    const ReportValue::Members platformDictionary = analyticsEvent.GenerateDataDictionary(ReportMarker::NonVeskIgnore);

    if ((vendors & Attribution) != 0 && services.attribution != nullptr) {
        Guarded("The attribution service", name, [&] {
            std::map<std::string, std::string> values;
            // This service takes text only, so each value is converted. Should a name occur twice,
            // the later value replaces the earlier one.
            for (const auto& [key, value] : platformDictionary) {
                values[key] = value.Text();
            }
            services.attribution->SendEvent(name, values);
        });
    }
    if ((vendors & SocialNetwork) != 0 && services.social != nullptr) {
        Guarded("The social network", name, [&] {
            // Until the network is ready its events are dropped, not queued.
            if (services.social->IsInitialised()) {
                services.social->LogAppEvent(name, platformDictionary);
            }
        });
    }
    if ((vendors & AnalyticsPlatform) != 0 && services.platform != nullptr) {
        Guarded("The analytics platform", name,
                [&] { services.platform->LogEvent(name, ToParameters(platformDictionary)); });
    }
    if ((vendors & MobileAnalytics) != 0 && services.mobile != nullptr) {
        Guarded("The mobile analytics service", name,
                [&] { services.mobile->CustomEvent(name, ToParameters(platformDictionary)); });
    }
    if ((vendors & Vesk) != 0) {
        Guarded("The event endpoint", name, [&] {
            // Without a sender the event is dropped. Encoding happens inside the guard, so a
            // failure there is reported in the same way as a failure to send.
            if (AnalyticsEventSender* sender = AnalyticsEventSender::Instance()) {
                sender->Send(EncodeOwnPayload(analyticsEvent, guid));
            }
        });
    }
}

// Clears the per-session values and takes the next session number. It must run before
// Session_Start is sent, so that this event carries the new number and event number 0.
void AnalyticsManager::IncrementSession() {
    AnalyticsState& state = State();
    Log::Info("New game session started");
    state.sessionStartTime = Now();
    state.totalPauseTime = 0;
    state.timePaused.reset();
    state.eventNumber = 0;
    SettingsStore& store = PlayerPrefs::Store();
    // An absent key reads as 0, which makes the first session 1. The new number is written back
    // straight away, so the next session counts on from it.
    state.sessionNumber = store.GetInt(SessionNumberKey, 0) + 1;
    store.SetInt(SessionNumberKey, state.sessionNumber);
}

void AnalyticsManager::StartNewSession() {
    IncrementSession();
    AnalyticsEventStartSession record;
    record.PermanentPerksPoint = PlayerStateController::GetState().PerkPoints();
    SendEvent(record, PlatformAndMobile);
    // The :: prefix reaches the service type, because inside this class MobileAnalytics names the
    // vendor bit. The same holds for AnalyticsPlatform further down.
    if (::rotfang::MobileAnalytics* mobile = State().services.mobile) {
        Guarded("The mobile analytics service", record.EventName(), [&] { mobile->StartSession(); });
    }
}

// Reports the time since the session began less the pauses so far. A session begun at second 0,
// paused from 100 to 130 and paused again at 300, has a length of 300 - 30 = 270.
void AnalyticsManager::SendSessionEndEvent() {
    AnalyticsState& state = State();
    const double length = Now().SecondsSince(state.sessionStartTime) - state.totalPauseTime;
    AnalyticsEventEndSession record;
    // Cuts off the fraction and reports 0 for a negative difference, as a clock that was moved
    // back would give.
    record.SessionLength = std::max(0, static_cast<int>(length));
    SendEvent(record, AnalyticsPlatform);
    if (::rotfang::MobileAnalytics* mobile = state.services.mobile) {
        Guarded("The mobile analytics service", record.EventName(), [&] { mobile->EndSession(); });
    }
}

// Dividing by 60.0 keeps the fraction, so 90 seconds count as 1.5 minutes. A pause of exactly the
// limit already ends the session.
bool AnalyticsManager::CheckIsSessionEnd(double pauseSeconds) {
    return pauseSeconds / 60.0 >= MaxMinutesSessionPause;
}

// A pause is noted and reported as a session end at once. On return, only a long enough pause
// starts a new session; after a shorter one the old session goes on under its number, and the next
// pause sends another end event with the greater length.
void AnalyticsManager::OnApplicationPause(bool paused) {
    AnalyticsState& state = State();
    if (paused) {
        state.timePaused = Now();
        SendSessionEndEvent();
        Log::Info("Game paused at {}", state.timePaused->ToStoredText());
        return;
    }
    // A return with no noted pause has nothing to measure, so it changes nothing.
    if (!state.timePaused) {
        return;
    }
    const DateTime now = Now();
    const double span = now.SecondsSince(*state.timePaused);
    // Counts whole seconds, and nothing for a negative span. If a new session follows,
    // IncrementSession sets the total back to 0, so this pause is not taken off the new session's
    // length.
    state.totalPauseTime += std::max(0, static_cast<int>(span));
    Log::Info("Game unpaused at {}, pause duration: {} total pause so far: {}", now.ToStoredText(), span,
              state.totalPauseTime);
    if (CheckIsSessionEnd(span)) {
        StartNewSession();
    }
    state.timePaused.reset();
}

// Mobile analytics learns of the purchase in two forms: as the event itself, and through
// RealPayment with the price, title and currency.
void AnalyticsManager::OnIapComplete(const StorePurchase& purchase) {
    AnalyticsEventInAppPurchase record;
    record.ActionType = "Approved";
    record.ItemType = purchase.product.id;
    record.ItemPrice = purchase.product.price;
    record.PriceCurrency = purchase.product.currencyCode;
    record.TransactionId = purchase.transactionId;
    SendEvent(record, All);
    if (::rotfang::MobileAnalytics* mobile = State().services.mobile) {
        Guarded("The mobile analytics service", record.EventName(), [&] {
            mobile->RealPayment(purchase.transactionId, static_cast<float>(purchase.product.price),
                                purchase.product.title, purchase.product.currencyCode);
        });
    }
}

// PriceCurrency and TransactionId are left null here, so they do not appear in the report of a
// failed purchase.
void AnalyticsManager::OnIapFailed(const StoreProduct& product, const std::string& reason) {
    AnalyticsEventInAppPurchase record;
    record.ActionType = "Failed";
    record.ErrorMessage = reason;
    record.ItemType = product.id;
    record.ItemPrice = product.price;
    SendEvent(record, PlatformAndMobile);
}

void AnalyticsManager::OnNotificationClicked(int id, const std::string& text) {
    AnalyticsEventNotificationLanding record;
    record.Id = id;
    record.Text = text;
    SendEvent(record, PlatformAndMobile);
}

// The event has no field of its own for the passed world; that number goes to the platform as the
// "World" user property.
void AnalyticsManager::OnPassedWorld(int world) {
    Send(AnalyticsEventFinishedWorld(), PlatformAndMobile);
    if (::rotfang::AnalyticsPlatform* platform = State().services.platform) {
        Guarded("The analytics platform", "FinishedWorld",
                [&] { platform->SetUserProperty("World", std::to_string(world)); });
    }
}

// Ignores the first two arguments and works out the level from the player record. The level is
// taken before the event is sent and then serves both the "Level" user property and LevelUp.
void AnalyticsManager::OnBossCleared(int, int, int attempts) {
    PlayerState& record = PlayerStateController::GetState();
    const int level = EffectiveLevel(record);
    AnalyticsEventBossCleared cleared;
    cleared.AttemptsBeforeWinning = attempts;
    SendEvent(cleared, PlatformAndMobile);
    const AnalyticsServices& services = State().services;
    if (services.platform != nullptr) {
        Guarded("The analytics platform", cleared.EventName(),
                [&] { services.platform->SetUserProperty("Level", std::to_string(level)); });
    }
    if (services.mobile != nullptr) {
        Guarded("The mobile analytics service", cleared.EventName(), [&] {
            // The first argument is the flattened world and boss number, while "Level" in the map
            // is the player's experience level; the two are separate scales.
            services.mobile->LevelUp(level, {{"Coins", record.Coins()},
                                             {"Gems", record.Gems()},
                                             {"Energy", record.Energy()},
                                             {"Level", record.Xp().Level}});
        });
    }
}

// Starts the bookkeeping of a mission. The report is fetched first, so if no mission is running
// the exception leaves the counters and the listener as they were.
void AnalyticsManager::OnPickedStartingWeapon() {
    AnalyticsState& state = State();
    const MissionReport mission = CurrentMission();
    AnalyticsEventMissionStart record;
    PopulateBaseMissionEvent(record, mission);
    state.perkRerolls = 0;
    state.gemsSpent = 0;
    state.missionStartTime = Application::Current().GetTime().GameTime();
    PlayerState& player = PlayerStateController::GetState();
    // A listener left from a mission that did not reach OnMissionEnded has to go first, or each
    // fall in gems would be counted twice.
    if (state.missionGems) {
        player.GemsChanged.Remove(*state.missionGems);
    }
    // Adds up falls only: a balance going from 100 to 80, up to 95 and down to 90 counts 20 + 5 =
    // 25.
    state.missionGems = player.GemsChanged.Add([](int previous, int now, const std::string&) {
        if (now < previous) {
            State().gemsSpent += previous - now;
        }
    });
    SendEvent(record, PlatformAndMobile);
    if (::rotfang::MobileAnalytics* mobile = state.services.mobile) {
        Guarded("The mobile analytics service", record.EventName(), [&] {
            // Must stay below SendEvent, which is what stamps record.Boss; before that it is 0.
            mobile->StartProgression(ProgressionName(mission.world, record.Boss), Difficulty(record.BaseDifficulty));
        });
    }
}

// Closes what OnPickedStartingWeapon began: it stops the gem count, reports the totals and ends
// the progression in the mobile service.
void AnalyticsManager::OnMissionEnded(int world, bool didWin, bool didAbort) {
    AnalyticsState& state = State();
    if (state.missionGems) {
        // The id is copied because reset destroys the stored one. Detaching comes before
        // CurrentMission, which may throw, so the listener is gone in either case.
        const ListenerId listener = *state.missionGems;
        state.missionGems.reset();
        PlayerStateController::GetState().GemsChanged.Remove(listener);
    }
    const MissionReport mission = CurrentMission();
    AnalyticsEventMissionEnd record;
    record.DidRevive = mission.didRevive;
    record.CoinsReward = mission.coinsReward;
    record.GemsReward = mission.gemsReward;
    record.GemsSpent = state.gemsSpent;
    record.PerksRerollCount = state.perkRerolls;
    record.PlayTime = static_cast<int>(Application::Current().GetTime().GameTime() - state.missionStartTime);
    record.RoomDifficulties = mission.roomDifficulties;
    record.DidAbort = didAbort;
    record.DidWin = didWin;
    PopulateBaseMissionRoomEvent(record, mission);
    SendEvent(record, PlatformAndMobile);
    if (::rotfang::MobileAnalytics* mobile = state.services.mobile) {
        Guarded("The mobile analytics service", record.EventName(), [&] {
            // BaseDifficulty comes from the populate call and Boss from SendEvent, so both must
            // have run by now. The rewards go out again below, one currency at a time.
            mobile->EndProgression(
                ProgressionName(world, record.Boss), Difficulty(record.BaseDifficulty), record.PlayTime, didWin,
                {{"Coins", record.CoinsReward}, {"Gems", record.GemsReward}}, {{"Gems", record.GemsSpent}});
            mobile->CurrencyAccrual(record.CoinsReward, "Coins", false);
            mobile->CurrencyAccrual(record.GemsReward, "Gems", false);
        });
    }
}

// An id without metadata leaves the name null; the event is still sent with the level and the
// cost.
void AnalyticsManager::OnSurvivorHealed(PlayerSurvivorState& survivor, int gemCost) {
    AnalyticsEventSurvivorHealed record;
    if (const BasePlayerProgressionMetadata* metadata = MetadataController::GetProgressionItemMetadata(survivor.Id)) {
        record.Name = metadata->DisplayName();
    }
    record.Level = survivor.Xp().Level;
    record.GemCost = gemCost;
    SendEvent(record, PlatformAndMobile);
}

// Sends nothing itself. The total goes out with Mission_End, and OnPickedStartingWeapon sets it
// back to 0.
void AnalyticsManager::OnPerkRerolled(int) {
    State().perkRerolls += 1;
}

// Needs a running mission: if there is none, the populate call throws and no event is sent.
void AnalyticsManager::AbilityPickerScreenOnActionTaken(const PickerAction& action) {
    AnalyticsEventMissionPerkSlot record;
    PopulateBaseSlotEvent(record, action, true);
    SendEvent(record, PlatformAndMobile);
}

void AnalyticsManager::WeaponPickerScreenOnActionTaken(const PickerAction& action) {
    AnalyticsEventMissionWeaponSlot record;
    PopulateBaseSlotEvent(record, action, true);
    if (action.pickedId) {
        // The level is read from the player's record of the weapon, since the action's slot
        // carries only a name and a rarity.
        record.PickedLevel = PlayerStateController::GetState().GetWeaponState(*action.pickedId).Xp().Level;
    }
    SendEvent(record, PlatformAndMobile);
}

// Passes false, so this handler also works with no mission running. PickedLevel is the perk's
// number of upgrades here, not an experience level as it is for weapons.
void AnalyticsManager::MetaPerkPickerScreenOnActionTaken(const PickerAction& action) {
    AnalyticsEventMissionMetaPerkSlot record;
    PopulateBaseSlotEvent(record, action, false);
    if (action.pickedId) {
        record.PickedLevel = PlayerStateController::GetState().MetaPerks().GetPerkUpgrades(*action.pickedId);
    }
    SendEvent(record, PlatformAndMobile);
}

void AnalyticsManager::OnQuestCompleted(const BaseQuest& quest) {
    AnalyticsEventDailyQuestCollected record;
    record.GemsReward = quest.Reward;
    record.QuestTarget = quest.Target;
    // The type name is sent as text, so a changed name changes the reported data.
    record.QuestType = std::string(BaseQuest::TypeName(quest.Kind()));
    SendEvent(record, PlatformAndMobile);
}

// Handles both upgrade signals. The item's kind selects the event class, and the lambda fills the
// shared fields through the common base. Without metadata the name stays null and the cost 0, but
// the event is still sent.
void AnalyticsManager::OnContentUpgrade(BasePlayerProgressionState& item) {
    const BasePlayerProgressionMetadata* metadata = MetadataController::GetProgressionItemMetadata(item.Id);
    auto fill = [&](AnalyticsEventUpgradeItemBase& record) {
        record.Level = item.Xp().Level;
        if (metadata != nullptr) {
            record.Name = metadata->DisplayName();
            // The price is looked up one level below the reported one: an item now at level 4 asks
            // for GetUpgradePriceCoins(3).
            record.Cost = metadata->GetUpgradePriceCoins(record.Level - 1);
        }
    };
    // Each case returns, so the error below is reached only by a kind that has no event. A new
    // kind needs a case of its own.
    switch (item.Kind()) {
        case ItemKind::Survivor: {
            AnalyticsEventUpgradeSurvivor record;
            fill(record);
            SendEvent(record, PlatformAndMobile);
            return;
        }
        case ItemKind::Weapon: {
            AnalyticsEventUpgradeWeapon record;
            fill(record);
            if (metadata != nullptr) {
                record.Rarity = std::string(EnumName(metadata->Rarity()));
            }
            SendEvent(record, PlatformAndMobile);
            return;
        }
    }
    Log::Error("Upgrade analytics event on item of type {} not supported", EnumName(item.Kind()));
}

void AnalyticsManager::OnChestOpened(const ChestOpenResult& result) {
    AnalyticsEventChestOpened record;
    record.GainedGems = result.Gems;
    record.GainedCoins = result.Coins;
    record.ChestType = result.Type;
    record.CardTypeAmount = static_cast<int>(result.GainedCards.size());
    SendEvent(record, PlatformAndMobile);
}

// Besides the event, two services get the completion in their own form: mobile analytics as a
// tutorial step constant, the platform as a user property set to "true".
void AnalyticsManager::OnTutorialCompleted() {
    Send(AnalyticsEventTutorialEnd(), PlatformAndMobile);
    const AnalyticsServices& services = State().services;
    if (services.mobile != nullptr) {
        Guarded("The mobile analytics service", "Tutorial_Complete",
                [&] { services.mobile->TutorialStep(::rotfang::MobileAnalytics::TutorialCompleted); });
    }
    if (services.platform != nullptr) {
        Guarded("The analytics platform", "Tutorial_Complete",
                [&] { services.platform->SetUserProperty(std::string(TutorialCompleteProperty), "true"); });
    }
}

void AnalyticsManager::OnTutorialStarted() {
    Send(AnalyticsEventTutorialStart(), All);
    if (::rotfang::MobileAnalytics* mobile = State().services.mobile) {
        Guarded("The mobile analytics service", "Tutorial_Start",
                [&] { mobile->TutorialStep(::rotfang::MobileAnalytics::TutorialStarted); });
    }
}

// The step goes unchanged into the same call that takes the TutorialStarted and TutorialCompleted
// constants, so a step number equal to one of them could not be told apart from it.
void AnalyticsManager::OnTutorialStepDone(int step) {
    AnalyticsEventTutorialStep record;
    record.Step = step;
    SendEvent(record, All);
    if (::rotfang::MobileAnalytics* mobile = State().services.mobile) {
        Guarded("The mobile analytics service", record.EventName(), [&] { mobile->TutorialStep(step); });
    }
}

// Passes over gains and unchanged balances. A fall from 120 to 90 sends an ItemPrice of 30, with
// the reason as the item type.
void AnalyticsManager::OnGemsChanged(int previous, int now, const std::string& reason) {
    if (now >= previous) {
        return;
    }
    AnalyticsEventPremiumPurchase record;
    record.ItemPrice = previous - now;
    record.ItemType = reason;
    SendEvent(record, PlatformAndMobile);
    if (::rotfang::MobileAnalytics* mobile = State().services.mobile) {
        Guarded("The mobile analytics service", record.EventName(),
                [&] { mobile->InGamePurchase(reason, reason, 1, previous - now, "Gems"); });
    }
}

// Sends no event record, only a booking to mobile analytics. The last argument is true here, while
// the mission rewards in OnMissionEnded pass false.
void AnalyticsManager::OnConvertedGemsToResource(ResourceType resource, int amount) {
    if (::rotfang::MobileAnalytics* mobile = State().services.mobile) {
        Guarded("The mobile analytics service", "ConvertedGemsToResource",
                [&] { mobile->CurrencyAccrual(amount, std::string(EnumName(resource)), true); });
    }
}

void AnalyticsManager::OnDailyBonusClaimed(int day) {
    AnalyticsEventDailyBonusCollected record;
    record.BonusDay = day;
    SendEvent(record, PlatformAndMobile);
}

// The record has nothing to fill in, so it is built in place and goes through Send.
void AnalyticsManager::OnAcceptedGdpr() {
    Send(AnalyticsEventGDPRAgreement(), PlatformAndMobile);
}

}  // namespace rotfang
