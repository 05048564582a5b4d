#pragma once

#include <string_view>

namespace rotfang::test {

/// A player's record written out by hand, every member in its stored form: two weapons, a survivor,
/// four quest counters with three slots (one claimed, one empty), a meta perk, one selector's counters
/// (Legendary one past its maximum) and settings of its own. Its clocks suit a now of 2026-01-05 09:00.
inline constexpr std::string_view SampleRecord = R"({
  "SaveWasCorrupted": false,
  "IsNewPlayer": false,
  "CurrentWorld": 2,
  "DidPassTutorial": true,
  "DidPassWorld": false,
  "DidGetLastWorldBonus": false,
  "UnlockedWeaponId": null,
  "LastEnergyTickTime": "2026-01-05T08:30:00.000Z",
  "LastKilledBoss": 1,
  "CurrentBossAttemptAmount": 3,
  "SaveVersion": 41,
  "_currentBoss": 2,
  "_coins": 1250,
  "_gems": 87,
  "_energy": 12,
  "_perkPoints": 2,
  "_nextDailyBonusClaimTime": "2026-01-06T07:15:00.000Z",
  "_nextBonusClaim": 4,
  "_lastPlayedMissionsCompletionRatio": [0.75, 1.0, 0.5],
  "_chests": {"Common": 2, "Epic": 1},
  "_survivors": {
    "5e1a0c2b-7d3e-4f60-9a1b-2c3d4e5f6001": {
      "Energy": 0,
      "LastEnergyTickTime": "2026-01-05T08:00:00.000Z",
      "Id": "5e1a0c2b-7d3e-4f60-9a1b-2c3d4e5f6001",
      "_xp": {"Level": 2, "Xp": 3}
    }
  },
  "_weapons": {
    "0b7e5a34-1c2d-4e5f-8a9b-0c1d2e3f4a01": {"Id": "0b7e5a34-1c2d-4e5f-8a9b-0c1d2e3f4a01", "_xp": {"Level": 4, "Xp": 2}},
    "0b7e5a34-1c2d-4e5f-8a9b-0c1d2e3f4a02": {"Id": "0b7e5a34-1c2d-4e5f-8a9b-0c1d2e3f4a02", "_xp": {"Level": 0, "Xp": 0}}
  },
  "_quests": {
    "_quests": {
      "9a000000-0000-4000-8000-0000000000a1": {"_id": "9a000000-0000-4000-8000-0000000000a1", "_timesCompleted": 3},
      "9a000000-0000-4000-8000-0000000000a2": {"_id": "9a000000-0000-4000-8000-0000000000a2", "_timesCompleted": 0},
      "9a000000-0000-4000-8000-0000000000a3": {"_id": "9a000000-0000-4000-8000-0000000000a3", "_timesCompleted": 1},
      "9a000000-0000-4000-8000-0000000000a4": {"_id": "9a000000-0000-4000-8000-0000000000a4", "_timesCompleted": 0}
    },
    "_activeQuests": [
      {
        "_quest": {"$type": "KillZombiesQuest, Rotfang", "_id": "9a000000-0000-4000-8000-0000000000a1",
                   "CurrentProgress": 12, "Target": 40, "Reward": 13},
        "DateCompleted": null
      },
      {
        "_quest": {"$type": "HealQuest, Rotfang", "_id": "9a000000-0000-4000-8000-0000000000a3",
                   "CurrentProgress": 500, "Target": 500, "Reward": 11},
        "DateCompleted": "2026-01-05T06:00:00.000Z"
      },
      {"_quest": null, "DateCompleted": null}
    ]
  },
  "_xp": {"Level": 7, "Xp": 120},
  "_metaPerkState": {
    "_metaPerks": {"7c000000-0000-4000-8000-0000000000b1": 3},
    "MetaPerkSeed": 918273,
    "MetaPerkRerollCount": 1
  },
  "_raritySelectorsData": [
    {"_misses": {"Common": 0, "Rare": 4, "Epic": 9, "Legendary": 11}, "_boundSelectorId": "3f000000-0000-4000-8000-0000000000c1"}
  ],
  "_settings": {"SoundEnable": false, "VibrationEnable": true, "IsHighQuality": false, "_sensitivity": 0.35},
  "_gainedMissionChests": [0, 2]
})";

}  // namespace rotfang::test
