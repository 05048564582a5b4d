#pragma once

#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "tools/playtest/play_session.hpp"
#include "tools/playtest/stick_thumb.hpp"

#include <optional>
#include <string>
#include <vector>

namespace rotfang {
class BaseGameEffect;
class BossCutsceneController;
class ChestFoundDisplay;
class FloorSprite;
class StarRoomUi;
class GameUiController;
class MissionController;
class NavigationGrid;
class RoomInstance;
class SceneObject;
}  // namespace rotfang

namespace rotfang::playtest {

/// A person playing a mission with one thumb on the stick and the other for the buttons. Each frame it
/// looks at the room (the enemies, the shots in the air, warning rings, traps, the door) and decides where
/// to push the stick: away from what is about to hit, towards a spot with a clear shot, or to the open
/// door; it lets go of the stick to stand and fire, and lifts the thumb to tap a picker's choice. It
/// touches nothing but the pointer; the game's own hit test decides what a tap lands on.
class MissionPlayer {
public:
    struct Options {
        /// Stands still through every fight, and only walks through doors that stand open.
        bool idle = false;
        /// Leaves through the pause screen's home button once this room has begun (0 is the start room).
        std::optional<int> abortInRoom;
    };

    MissionPlayer(PlaySession& session, Options options);

    /// Looks, moves the hands and plays one frame.
    void Step();

    /// Why play cannot go on, once it cannot; empty while it can.
    const std::string& StuckReason() const { return _stuck; }
    bool HasAborted() const { return _aborted; }
    /// Takes the thumb off the stick, as at the end of a mission before tapping its screens.
    void Lift();
    /// After the mission's end, taps away a screen still standing over it (a chest found at the last
    /// moment holds the game, and with it the mission-over screen) and plays a frame; false when there
    /// was none.
    bool AnswerEndScreens();
    /// Logs the boss room's moments as they come, each once, in seconds of real time since its cover lifted:
    /// the fight begins, the boss is first hit and falls, the room is cleared, the player leaves.
    void WatchBossRoom();

private:
    /// What stands still long enough to be looked at now and then: the interface, the walking grid, the
    /// traps and the warning rings.
    void LookAround();
    /// Where the stick should point this frame, in world X and Z; zero to stand.
    Vec2 ChooseDirection();
    /// The push away from shots, rings, traps and (with `fromEnemies`) enemies too close, weighted by how
    /// soon they hit.
    Vec2 Danger(Vec3 at, bool fromEnemies) const;
    /// The way out of the warning rings the player stands in (of unit length for each); zero outside them.
    Vec2 RingPush(Vec2 me) const;
    bool InRing(Vec3 at) const;
    /// Remembers that the stick is pushed, to notice when that gets the player nowhere.
    Vec2 Push(Vec3 at, Vec2 direction);
    /// A direction as close to `wanted` as the room's walkable cells allow from `at`.
    Vec2 Walkable(Vec3 at, Vec2 wanted) const;
    /// The next point of a walk to `goal`, or none when there is no way.
    std::optional<Vec3> NextWaypoint(Vec3 at, Vec3 goal);
    bool HasShot() const;
    /// The life left in the room's live enemies, to tell whether the shooting does anything.
    static float EnemyHealth();
    std::optional<Vec3> NearestEnemy(Vec3 at) const;
    std::optional<Vec3> LooseLoot(Vec3 at) const;
    std::optional<Vec3> OpenDoor() const;

    /// Presses whatever modal screen waits for a choice; true when the hands were busy with it.
    bool AnswerScreens();
    bool TryAbort();

    // The hands.
    void Hold(Vec2 direction);
    /// Taps the middle of an interface element; false when it is not on screen.
    bool Tap(const SceneObject* element);
    void CheckProgress();
    /// Whether the mission came nearer an end since the last look: an enemy hurt, come or gone, the
    /// player hurt, the room cleared.
    bool MovedOn(const MissionController& mission);

    PlaySession& _session;
    Options _options;
    int _frame = 0;
    Ref<GameUiController> _interface;
    Ref<NavigationGrid> _grid;
    Ref<ChestFoundDisplay> _chestFound;
    Ref<StarRoomUi> _banner;
    Ref<BossCutsceneController> _cutscene;
    int _cutsceneFrames = 0;
    std::vector<Ref<BaseGameEffect>> _rings;
    std::vector<Ref<FloorSprite>> _floorRings;
    /// The traps' reach on the ground, low and high corners.
    std::vector<std::pair<Vec2, Vec2>> _traps;
    /// The walk being followed and where it leads.
    std::vector<Vec3> _path;
    Vec3 _pathGoal{0};
    int _pathFrame = 0;
    StickThumb _thumb;
    /// Game seconds left of standing still to let the first shot go after a stop.
    float _standTime = 0;
    float _lastEnemyHealth = 0;
    int _lastHurtFrame = 0;
    int _huntUntil = 0;
    bool _pushing = false;
    bool _pinned = false;
    /// Degrees the way out of a warning ring is turned, after going straight out got the player nowhere.
    float _ringTurn = 0;
    int _pushFrame = 0;
    Vec3 _pushedFrom{0};
    int _roomIndex = -1;
    /// The room last named in the log.
    Ref<RoomInstance> _room;
    double _roomStarted = 0;
    double _lastProgress = 0;
    float _progressHealth = 0;
    int _progressEnemies = 0;
    float _progressLife = 0;
    bool _progressCleared = false;
    double _lastGameTime = -1;
    int _stillFrames = 0;
    /// When the boss room's cover lifted, in unscaled seconds, and which of its moments are logged.
    std::optional<double> _bossRoomUncovered;
    int _bossRoomMoments = 0;
    bool _aborted = false;
    int _pauseTaps = 0;
    int _homeTaps = 0;
    std::string _stuck;
};

}  // namespace rotfang::playtest
