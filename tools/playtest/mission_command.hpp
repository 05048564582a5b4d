#pragma once

#include "tools/playtest/play_session.hpp"

#include <filesystem>
#include <optional>
#include <string>

namespace rotfang::playtest {

/// What `mission` is asked to play.
struct MissionRun {
    int world = 1;
    int boss = 1;
    /// Every weapon the player owns is set to this level before the mission, when given, and for a new
    /// player the first-run weapons that the first mission offers.
    std::optional<int> level;
    /// Survivors brought along, the first that chests hold by that world, at `level` (or 1).
    int survivors = 0;
    /// The name of the one weapon the player owns and is offered, when given (at `level`, or 1).
    std::string weapon;
    /// Picks a weapon, then stands still through every fight.
    bool idle = false;
    /// Leaves through the pause screen once this room (0 is the start room) has begun.
    std::optional<int> abortInRoom;
    /// Writes what the camera sees to this folder every `frameEvery` seconds of play, and once more at the
    /// mission-over screen, when given.
    std::filesystem::path framesFolder;
    float frameEvery = 5;
    /// Frames are written only from this room on (0 is the start room); the rooms before go undrawn.
    int framesFromRoom = 0;
    /// Logs every blow the player takes from this room on, and the fight once a second (see `BlowLog`).
    std::optional<int> blowsFromRoom;
    /// Prints how long each change of room and, when drawn, each frame takes, and the objects and memory
    /// each room leaves (see `MissionTimings`).
    bool timings = false;
    /// Draws every frame at 540x960 at high quality, as the window does, and waits for it to be drawn.
    bool draw = false;
    /// Threads that step the bullets; 1 unless asked, 0 for the game's own choice of one a core but the
    /// main thread's. The same seed plays the same mission with any number.
    int workers = 1;
};

/// `mission`: starts the mission scene on the chosen world and boss from the data folder's record and plays
/// it as a person would (see `MissionPlayer`) until it is won, lost or aborted, or play gets stuck. The
/// report counts the rooms entered, the start room included.
PlayReport PlayMission(PlaySession& session, const std::filesystem::path& assets, const MissionRun& run);

}  // namespace rotfang::playtest
