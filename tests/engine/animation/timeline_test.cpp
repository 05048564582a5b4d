/*
 * Plays small timelines, which the tests write as text, and compares what they send out with exact
 * lists of calls. Director puts the player and a Listener on one object and a second Listener on
 * its child Hero, so a test can tell who was reached. Clips are created from the timeline text,
 * out of a test's direct reach, so they report through the log in Calls() or read a static flag.
 * Both outlive a single test: SetUp clears the log, and the test that uses the flag resets it.
 */
#include "engine/animation/timeline_player.hpp"

#include "engine/animation/animatable.hpp"

#include "tests/engine/animation/animation_fixture.hpp"

#include <gmock/gmock.h>

namespace rotfang {
namespace {

using ::testing::ElementsAre;

/// Hears the markers of the timeline on its object.
class Listener : public Component, public MarkerReceiver {
public:
    void OnNotify(TimelinePlayer&, const Marker& marker) override { heard.push_back(marker.name); }
    void Cheer(int times) { cheers += times; }

    std::vector<std::string> heard;
    int cheers = 0;
};

/// A plain receiver, added to the player by hand.
class Controller : public MarkerReceiver {
public:
    void OnNotify(TimelinePlayer&, const Marker& marker) override { heard.push_back(marker.name); }
    std::vector<std::string> heard;
};

std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

/// A clip of game code that writes down what it is told.
class Note : public ClipBehaviourOf<Note> {
public:
    static void Describe(Fields<Note>& fields) { fields.Add("text", &Note::text); }

    void OnClipStart(const ClipFrame& frame) override {
        Calls().push_back(fmt::format("start {} at {} from {}", text, frame.localTime, Owner().start));
    }
    void OnClipFrame(const ClipFrame& frame) override {
        // Counted per instance, so the number in the stop line shows whether a fresh copy was
        // running or an earlier one went on.
        frames++;
        if (!frame.isPlaying) {
            Calls().push_back("evaluated only");
        }
    }

    void OnClipStop(const ClipFrame&) override { Calls().push_back(fmt::format("stop {} after {}", text, frames)); }

    std::string text;
    int frames = 0;
};

/// Holds the timeline in its stretch until told to let go, as a dialogue waits for a tap.
class Hold : public ClipBehaviourOf<Hold> {
public:
    void OnClipStop(const ClipFrame& frame) override {
        // Jumps back in playback only: a stop that arrives with isPlaying false leaves the time
        // alone.
        if (frame.isPlaying && !letGo) {
            frame.player.SetTime(Owner().start);
        }
    }
    static bool letGo;
};
bool Hold::letGo = false;

class Effect : public Component, public TimeControlled {
public:
    void OnControlTimeStart() override { Calls().push_back("control start"); }
    void SetTime(double time) override { lastTime = time; }
    void OnControlTimeStop() override { Calls().push_back("control stop"); }
    // Starts below the range of clip times, so an expected 0 proves that SetTime was called.
    double lastTime = -1;
};

class TimelineTest : public test::AnimationTest {
protected:
    void SetUp() override {
        AnimationTest::SetUp();
        Calls().clear();
        // Lets the Signal marker find Cheer by the name in the timeline text and pass it an int.
        ComponentFunctions::Expose<Listener, int>("Cheer", &Listener::Cheer);
    }

    void RegisterTestTypes(TypeRegistry& types) override {
        // These names are what the timeline texts use to ask for the clips, as in `behaviour:
        // Hold`.
        types.Register<Note, ClipBehaviour>("Note");
        types.Register<Hold, ClipBehaviour>("Hold");
    }

    // The text must have been stored with Write under the same name beforehand, since it is loaded
    // here. The listener and hero pointers are null until this has run.
    TimelinePlayer& Director(const std::string& timeline) {
        SceneObject& director = Spawn("Director");
        listener = &director.AddComponent<Listener>();
        hero = &Spawn("Hero", &director);
        heroListener = &hero->AddComponent<Listener>();
        TimelinePlayer& player = director.AddComponent<TimelinePlayer>();
        Load<Timeline>(timeline);
        player.SetTimeline(AssetRef<Timeline>(timeline, &Load<Timeline>(timeline)));
        return player;
    }

    Listener* listener = nullptr;
    Listener* heroListener = nullptr;
    SceneObject* hero = nullptr;
};

TEST_F(TimelineTest, ATimelineScrubbedByHandSendsEachMarkerItPassesOnce) {
    Write("Sequences/Intro", R"(
type: Timeline
duration: 4
markers:
  - Marker: {time: 0, name: opening}
  - Marker: {time: 1, name: first}
  - Marker: {time: 2, name: second, emitOnce: true}
tracks:
  - MarkerTrack:
      name: Cues
      target: Hero
      markers:
        - Marker: {time: 1.5, name: cue}
        - Signal: {time: 3, function: Cheer, argument: 2}
)");
    TimelinePlayer& player = Director("Sequences/Intro");
    Controller controller;
    player.AddReceiver(controller);
    player.SetUpdateMode(TimelineUpdateMode::Manual);
    player.Play();
    // The first 0 sends "opening" and the second nothing, 1.0 sends "first", and the step from
    // 1.25 to 2.0 passes both the cue at 1.5 and "second" at 2. The repeated 2.0 sends nothing
    // again.
    for (const double time : {0.0, 0.0, 0.5, 1.0, 1.25, 2.0, 2.0}) {
        player.SetTime(time);
        player.Evaluate();
    }
    Frames(3);
    EXPECT_EQ(player.Time(), 2.0) << "a manual player does not move by itself";
    EXPECT_THAT(listener->heard, ElementsAre("opening", "first", "cue", "second"));
    EXPECT_THAT(heroListener->heard, ElementsAre("cue")) << "the timeline's own markers go to the player's object";

    player.SetTime(0.5);  // back: nothing is sent on the way
    player.Evaluate();
    // The way from 0.5 to 3 passes 1, 1.5, 2 and 3. "second" is missing from the new entries
    // because it is marked emitOnce, while the others are sent again once the time has gone back
    // before them.
    player.SetTime(3.0);
    player.Evaluate();
    EXPECT_THAT(listener->heard, ElementsAre("opening", "first", "cue", "second", "first", "cue"));
    EXPECT_THAT(heroListener->heard, ElementsAre("cue", "cue")) << "a track's markers reach its target too";
    EXPECT_EQ(controller.heard, listener->heard);
    EXPECT_EQ(heroListener->cheers, 2) << "the signal called its function on the track's target";
    // The cue on the track reaches both objects, but the signal calls its function on Hero alone.
    EXPECT_EQ(listener->cheers, 0);
}

TEST_F(TimelineTest, PlayingDrivesItsTracksAndStopsAtTheEnd) {
    Write("Clips/Slide", R"(
type: AnimationClip
tracks: [{property: position, x: [[0, 0, 2, 2], [2, 4, 2, 2]]}]
)");
    Write("Sequences/Boss", R"(
type: Timeline
tracks:
  - AnimationTrack: {name: Walk, target: Hero, clips: [{start: 0, clip: Clips/Slide}]}
  - ActivationTrack: {target: Hero/Banner, spans: [{start: 1, duration: 1}]}
  - BehaviourTrack: {name: Script, clips: [{start: 0.5, duration: 1, behaviour: {Note: {text: hello}}}]}
  - ControlTrack: {target: Hero/Fx, activate: false, spans: [{start: 1.5, duration: 0.5}]}
)");
    TimelinePlayer& player = Director("Sequences/Boss");
    // Banner and Fx are spawned after the timeline is set but before its first evaluation, so the
    // paths Hero/Banner and Hero/Fx have something to name by then.
    SceneObject& banner = Spawn("Banner", hero);
    Effect& effect = Spawn("Fx", hero).AddComponent<Effect>();
    int stopped = 0;
    player.Stopped.Add([&](TimelinePlayer&) { stopped++; });
    // The text gives no duration, so it comes from the latest end among the tracks: the slide's
    // last key at 2, 1 + 1 for the banner and 1.5 + 0.5 for the effect.
    EXPECT_DOUBLE_EQ(player.Duration(), 2);

    // Note spans 0.5 to 1.5, so 0.75 lies 0.25 into it.
    player.SetTime(0.75);
    player.Evaluate();  // not playing: the behaviour is told so
    EXPECT_THAT(Calls(), ElementsAre("start hello at 0.25 from 0.5", "evaluated only"));
    Calls().clear();

    player.Play();
    // Playing begins at 0 and not at the evaluated 0.75: four steps of 0.25 reach 1.0, halfway
    // along the slide from 0 to 4. The banner's span has just begun there.
    Frames(4, 0.25f);
    EXPECT_NEAR(hero->GetTransform().LocalPosition().x, 2, 1e-4f);
    player.Evaluate();  // an evaluation of a playing timeline is still no playback
    EXPECT_TRUE(banner.ActiveSelf());
    // Reaches 1.5, where Note ends and the effect's span begins, hence a control time of 0.
    Frames(2, 0.25f);
    EXPECT_NEAR(effect.lastTime, 0, 1e-6);
    EXPECT_EQ(stopped, 0);
    Frames(2, 0.25f);
    EXPECT_NEAR(hero->GetTransform().LocalPosition().x, 4, 1e-4f);
    EXPECT_FALSE(banner.ActiveSelf());
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(player.GetState(), TimelinePlayer::State::Stopped);
    // Playing starts from fresh copies of the clips: the evaluated one is stopped first.
    EXPECT_THAT(Calls(), ElementsAre("stop hello after 1", "start hello at 0 from 0.5", "evaluated only",
                                     "stop hello after 5", "control start", "control stop"));
}

TEST_F(TimelineTest, PauseHoldsLoopWrapsAndUnscaledTimeRunsThroughAStoppedClock) {
    Write("Sequences/Beat", R"(
type: Timeline
duration: 1
markers: [{Marker: {time: 0.5, name: beat}}]
)");
    TimelinePlayer& player = Director("Sequences/Beat");
    player.SetWrapMode(TimelineWrapMode::Loop);
    player.Play();
    Frames(2, 0.25f);
    player.Pause();
    Frames(4, 0.25f);
    EXPECT_DOUBLE_EQ(player.Time(), 0.5);
    player.Resume();
    player.SetUpdateMode(TimelineUpdateMode::UnscaledGameTime);
    App().GetTime().SetTimeScale(0);
    // Two unscaled seconds from 0.5 in a loop of one second go round twice and land on 0.5 again.
    // That adds two beats to the one heard before the pause.
    Frames(8, 0.25f);
    EXPECT_DOUBLE_EQ(player.Time(), 0.5);
    EXPECT_THAT(listener->heard, ElementsAre("beat", "beat", "beat"));
}

TEST_F(TimelineTest, AClipThatJumpsBackAtTheEndKeepsTheTimelinePlaying) {
    Write("Sequences/Talk", R"(
type: Timeline
tracks:
  - BehaviourTrack: {clips: [{start: 1, duration: 1, behaviour: Hold}]}
)");
    TimelinePlayer& player = Director("Sequences/Talk");
    // The flag is static, so a value left by an earlier run in the same process would let the clip
    // go at once.
    Hold::letGo = false;
    int stopped = 0;
    player.Stopped.Add([&](TimelinePlayer&) { stopped++; });
    player.Play();
    // The clip ends at 2, which is also the end of the timeline, and its stop sets the time back
    // to 1. The jump has to be honoured before the player decides that it is finished, or Stopped
    // would fire here.
    Seconds(5, 0.25f);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_GE(player.Time(), 1.0);
    EXPECT_LT(player.Time(), 2.0);
    Hold::letGo = true;
    // From a time of at least 1, one more second is enough to reach the end at 2.
    Seconds(1, 0.25f);
    EXPECT_EQ(stopped, 1);
}

}  // namespace
}  // namespace rotfang
