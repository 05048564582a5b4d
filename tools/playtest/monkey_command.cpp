#include "tools/playtest/monkey_command.hpp"

#include "app/game_content.hpp"
#include "data/catalogues/scene_indices.hpp"
#include "data/record/player_state_controller.hpp"
#include "engine/core/jobs.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/platform/viewport.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/pointer_handler.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"
#include "tools/playtest/tutorial_player.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rotfang::playtest {

namespace {

/// Nothing on screen takes a press for this long (seconds on the game's unscaled clock): a dead end.
constexpr double DeadEndSeconds = 60;
/// The points the monkey looks at to see what it could press, as a grid over the screen.
constexpr int ProbeColumns = 9;
constexpr int ProbeRows = 16;
/// The wall clock stays within these years, however the jumps add up, so that a jump back never lands
/// before the calendar's start.
constexpr int EarliestYear = 2000;
constexpr int LatestYear = 2200;
constexpr double SecondsPerMinute = 60;
/// Jumps run from a minute to about five years, spread evenly over the orders of magnitude between.
constexpr double LongestJumpMinutes = 5.0 * 365 * 24 * 60;
/// Focus losses last from a second to two days.
constexpr double LongestAwaySeconds = 2.0 * 24 * 3600;

/// What the monkey can do in one step, with its weight in the draw.
enum class Act { TapTarget, TapAnywhere, Drag, HoldKeys, Back, Wait, Away, ClockJump };
struct Weighted {
    Act act;
    int weight;
};
constexpr std::array<Weighted, 8> Acts{{{Act::TapTarget, 40},
                                        {Act::TapAnywhere, 10},
                                        {Act::Drag, 12},
                                        {Act::HoldKeys, 20},
                                        {Act::Back, 4},
                                        {Act::Wait, 8},
                                        {Act::Away, 3},
                                        {Act::ClockJump, 3}}};

constexpr std::array<Key, 8> MovementKeys{Key::W, Key::A, Key::S, Key::D, Key::Up, Key::Left, Key::Down, Key::Right};

/// A person who does not mean to quit leaves the game's own exit buttons alone; a quit would end the
/// run long before its time.
bool IsExit(const SceneObject& object) {
    for (const SceneObject* at = &object; at != nullptr; at = at->Parent()) {
        if (at->Name() == "Quit" || at->Name() == "Exit") {
            return true;
        }
    }
    return false;
}

/// A person tapping at random on a phone: looks at the screen for what takes a press, and taps, drags,
/// presses keys, puts the game away and changes the device's clock, at random from one seed.
class Monkey {
public:
    Monkey(PlaySession& session, std::uint64_t seed)
        : _session(session), _interface(*Application::Current().FindSystem<UiSystem>()), _random(seed) {}

    int Steps() const { return _steps; }
    /// The scenes play has been in, in the order first seen, each with the seconds spent in it.
    std::vector<std::string> Scenes() const {
        std::vector<std::string> shown;
        shown.reserve(_scenes.size());
        for (std::size_t i = 0; i < _scenes.size(); ++i) {
            shown.push_back(fmt::format("{} ({:.0f} s)", _scenes[i], _secondsIn[i]));
        }
        return shown;
    }

    /// Does one thing, then plays on; the fault it then sees, or empty.
    std::string Step() {
        ++_steps;
        if (const Scene* scene = Application::Current().Scenes().ActiveScene(); scene != nullptr) {
            const auto seen = std::find(_scenes.begin(), _scenes.end(), scene->Name());
            const std::size_t index = static_cast<std::size_t>(seen - _scenes.begin());
            if (seen == _scenes.end()) {
                _scenes.push_back(scene->Name());
                _secondsIn.push_back(0);
            }
            _secondsIn[index] += Clock() - _lastStepAt;
        }
        _lastStepAt = Clock();
        const std::vector<Vec2> targets = Targets();
        if (Answers(targets)) {
            _lastReactive = Clock();
        }
        if (InTutorial()) {
            // A new player reads the tutorial through and plays it as it asks; random taps there would only
            // ever see its first yard.
            if (!_tutorial) {
                _tutorial = std::make_unique<TutorialPlayer>(_session.GetInput(), [this](int count) { Frames(count); });
            }
            _tutorial->Act();
            return Fault();
        }
        if (_tutorial) {
            _tutorial->Hold(Vec2{0});
            _tutorial.reset();
        }
        switch (Draw()) {
            case Act::TapTarget:
                if (!targets.empty()) {
                    Tap(targets[static_cast<std::size_t>(_random.Range(0, static_cast<int>(targets.size())))]);
                    break;
                }
                [[fallthrough]];
            case Act::TapAnywhere: {
                const Vec2 point = AnyPoint();
                const Component* handler = HandlerAt(point);
                if (handler == nullptr || !IsExit(handler->GetSceneObject())) {
                    Tap(point);
                }
                break;
            }
            case Act::Drag:
                DragFrom(AnyPoint());
                break;
            case Act::HoldKeys:
                HoldKeys();
                break;
            case Act::Back:
                _session.GetInput().PushKey(Key::Escape, true);
                Frames(1);
                _session.GetInput().PushKey(Key::Escape, false);
                Frames(_random.Range(10, 60));
                break;
            case Act::Wait:
                Frames(_random.Range(30, 300));
                break;
            case Act::Away:
                _session.Away(std::exp(_random.Range(0.0f, static_cast<float>(std::log(LongestAwaySeconds)))));
                Frames(_random.Range(10, 60));
                break;
            case Act::ClockJump:
                JumpClock();
                Frames(_random.Range(10, 60));
                break;
        }
        return Fault();
    }

    /// The game's unscaled clock: it runs on through pause screens, where scaled time stands still.
    double Clock() const { return Application::Current().GetTime().UnscaledTime(); }

private:
    /// The first run: the boot's consent or the tutorial's scenes, until the mission it leads into.
    bool InTutorial() const {
        const Scene* active = Application::Current().Scenes().ActiveScene();
        if (active == nullptr) {
            return false;
        }
        if (active->BuildIndex() == SceneIndices::Tutorial) {
            return true;
        }
        return active->BuildIndex() == SceneIndices::Preloader && _tutorial != nullptr;
    }

    Act Draw() {
        int total = 0;
        for (const Weighted& entry : Acts) {
            total += entry.weight;
        }
        int pick = _random.Range(0, total);
        for (const Weighted& entry : Acts) {
            if (pick < entry.weight) {
                return entry.act;
            }
            pick -= entry.weight;
        }
        return Acts.back().act;
    }

    void Frames(int count) { _session.Frames(count); }

    Vec2 AnyPoint() { return {_random.Range(0.0f, ScreenPoints.x - 1), _random.Range(0.0f, ScreenPoints.y - 1)}; }

    /// The element that would take a press at a point, as the interface's own hit test finds it.
    Component* HandlerAt(Vec2 point) {
        const std::vector<UiHit> hits = _interface.Raycast(point);
        if (hits.empty()) {
            return nullptr;
        }
        for (SceneObject* at = hits.front().object; at != nullptr; at = at->Parent()) {
            for (const auto& component : at->Components()) {
                if (component->IsDestroyed() || !component->IsActiveAndEnabled() ||
                    dynamic_cast<const PointerHandler*>(component.get()) == nullptr) {
                    continue;
                }
                const auto* button = dynamic_cast<const Button*>(component.get());
                return button == nullptr || button->Interactable() ? component.get() : nullptr;
            }
            if (at->GetComponent<Canvas>() != nullptr) {
                break;
            }
        }
        return nullptr;
    }

    /// The points of the probe grid where something would take a press, exits left out.
    std::vector<Vec2> Targets() {
        std::vector<Vec2> targets;
        const Vec2 cell = ScreenPoints / Vec2(ProbeColumns, ProbeRows);
        for (int row = 0; row < ProbeRows; ++row) {
            for (int column = 0; column < ProbeColumns; ++column) {
                const Vec2 point = cell * (Vec2(column, row) + Vec2(0.5f));
                const Component* handler = HandlerAt(point);
                if (handler != nullptr && !IsExit(handler->GetSceneObject())) {
                    targets.push_back(point);
                }
            }
        }
        return targets;
    }

    /// Whether the screen still answers presses. Something that takes a press is enough, except behind an
    /// element that covers the whole screen and holds every target (a show's "tap to go on", a click
    /// blocker): a show stuck there takes every tap and answers none, so it counts only while what it
    /// shows moves on.
    bool Answers(const std::vector<Vec2>& targets) {
        const Component* cover = CoverHolding(targets);
        if (cover == nullptr) {
            _lastCover = nullptr;
            return !targets.empty();
        }
        const std::size_t look = LookOf(cover->GetSceneObject());
        const bool movedOn = cover != _lastCover || look != _lastCoverLook;
        _lastCover = cover;
        _lastCoverLook = look;
        return movedOn;
    }

    /// The handler under the targets that covers the whole screen, when every target lies within it.
    Component* CoverHolding(const std::vector<Vec2>& targets) {
        Component* cover = nullptr;
        std::vector<const SceneObject*> handlers;
        for (const Vec2 point : targets) {
            Component* handler = HandlerAt(point);
            if (handler == nullptr) {
                continue;
            }
            handlers.push_back(&handler->GetSceneObject());
            const auto* rect = handler->GetSceneObject().GetComponent<RectTransform>();
            if (cover == nullptr && rect != nullptr && rect->CanvasRect().width >= ScreenPoints.x - 1 &&
                rect->CanvasRect().height >= ScreenPoints.y - 1) {
                cover = handler;
            }
        }
        if (cover == nullptr) {
            return nullptr;
        }
        for (const SceneObject* handler : handlers) {
            if (handler != &cover->GetSceneObject() && !handler->IsChildOf(cover->GetSceneObject())) {
                return nullptr;
            }
        }
        return cover;
    }

    /// What a player can read of an element and all that is shown inside it: which parts show, their
    /// texts, fills and fades. Motion alone (a glow turning) is left out.
    static std::size_t LookOf(const SceneObject& root) {
        std::size_t look = 0;
        const auto mix = [&look](std::size_t value) {
            look ^= value + 0x9E3779B97F4A7C15ULL + (look << 6) + (look >> 2);
        };
        const auto visit = [&](const auto& self, const SceneObject& object) -> void {
            if (!object.ActiveInHierarchy()) {
                return;
            }
            mix(std::hash<std::string>{}(object.Name()));
            if (const auto* label = object.GetComponent<Label>()) {
                mix(std::hash<std::string>{}(label->Text()));
            }
            if (const auto* image = object.GetComponent<Image>()) {
                mix(std::hash<float>{}(std::round(image->FillAmount() * 100)));
            }
            if (const auto* group = object.GetComponent<CanvasGroup>()) {
                mix(std::hash<float>{}(std::round(group->Alpha() * 100)));
            }
            for (const auto& child : object.Children()) {
                self(self, *child);
            }
        };
        visit(visit, root);
        return look;
    }

    void Tap(Vec2 point) {
        _session.GetInput().PushPointer(PointerPhase::Down, point);
        Frames(_random.Range(1, 8));
        _session.GetInput().PushPointer(PointerPhase::Up, point);
        Frames(_random.Range(2, 40));
    }

    void DragFrom(Vec2 start) {
        const Vec2 end = AnyPoint();
        const int moves = _random.Range(5, 60);
        _session.GetInput().PushPointer(PointerPhase::Down, start);
        Frames(1);
        for (int move = 1; move <= moves; ++move) {
            const float along = static_cast<float>(move) / static_cast<float>(moves);
            _session.GetInput().PushPointer(PointerPhase::Move, start + (end - start) * along);
            Frames(1);
        }
        _session.GetInput().PushPointer(PointerPhase::Up, end);
        Frames(_random.Range(2, 20));
    }

    /// Holds one or two of the movement keys for up to three seconds.
    void HoldKeys() {
        const int count = _random.Range(1, 3);
        std::vector<Key> held;
        for (int i = 0; i < count; ++i) {
            const Key key =
                MovementKeys[static_cast<std::size_t>(_random.Range(0, static_cast<int>(MovementKeys.size())))];
            if (std::find(held.begin(), held.end(), key) == held.end()) {
                held.push_back(key);
                _session.GetInput().PushKey(key, true);
            }
        }
        Frames(_random.Range(10, 180));
        for (const Key key : held) {
            _session.GetInput().PushKey(key, false);
        }
        Frames(2);
    }

    /// Sets the device's clock forward or back by a minute to a few years.
    void JumpClock() {
        const double minutes = std::exp(_random.Range(0.0f, static_cast<float>(std::log(LongestJumpMinutes))));
        double seconds = minutes * SecondsPerMinute * (_random.Chance(0.5f) ? 1 : -1);
        const int year = _session.Now().AddSeconds(seconds).Year();
        if (year < EarliestYear || year > LatestYear) {
            seconds = -seconds;
        }
        _session.MoveWallClock(seconds);
    }

    /// A negative balance in the record, or a dead end; empty when play is sound.
    std::string Fault() {
        // The stored text, as the game last wrote it: reading the live record would load it early.
        const std::vector<std::uint8_t> stored = PlayerStateController::GetRawDataAsByteArray();
        if (!stored.empty()) {
            const nlohmann::json record = nlohmann::json::parse(stored, nullptr, false);
            for (const char* field : {"_coins", "_gems", "_energy"}) {
                if (record.is_object() && record.contains(field) && record[field].is_number() &&
                    record[field].get<double>() < 0) {
                    return fmt::format("the record holds {} {}", record[field].dump(), field + 1);
                }
            }
        }
        if (Clock() - _lastReactive > DeadEndSeconds) {
            return fmt::format("nothing on screen took a press for {:.0f} s", Clock() - _lastReactive);
        }
        return {};
    }

    PlaySession& _session;
    UiSystem& _interface;
    Random _random;
    int _steps = 0;
    std::vector<std::string> _scenes;
    std::vector<double> _secondsIn;
    double _lastStepAt = 0;
    double _lastReactive = 0;
    /// The full-screen element seen last step and how it looked, to tell a show that moves on from one
    /// that is stuck. Compared, never followed: it may be gone.
    const Component* _lastCover = nullptr;
    std::size_t _lastCoverLook = 0;
    std::unique_ptr<TutorialPlayer> _tutorial;
};

}  // namespace

PlayReport PlayMonkey(PlaySession& session, const std::filesystem::path& assets, double minutes) {
    Application& application = session.App();
    // One worker, so that the work handed out each step runs in the same order every run.
    Jobs::SetWorkerCount(1);
    UiSystem& interface = application.AddSystem<UiSystem>();
    interface.SetScreenPixels(ScreenPoints);
    interface.Textures().SetRoot(assets);
    AddGameContent(application, assets);
    application.Scenes().LoadSceneNow(SceneIndices::Preloader);
    // The desktop's services are left out: their answers come from threads at frames that vary from run
    // to run, and one seed must give one run. The boot goes on without them on its local record.

    // The monkey draws from a generator of its own, seeded from the game's, so that its choices do not
    // move the game's stream.
    Random seeds = application.GetRandom();
    Monkey monkey(session, seeds.NextUInt() * 0x9E3779B97F4A7C15ULL + 1);
    const double end = monkey.Clock() + minutes * SecondsPerMinute;
    const int errorsBefore = Log::ErrorCount();
    std::string outcome = "done";
    while (monkey.Clock() < end) {
        const std::string fault = monkey.Step();
        if (Log::ErrorCount() > errorsBefore) {
            Log::Error("monkey: an error was logged at step {}, {:.1f} s in", monkey.Steps(), monkey.Clock());
            break;
        }
        if (!fault.empty()) {
            Log::Error("monkey: {} at step {}, {:.1f} s in", fault, monkey.Steps(), monkey.Clock());
            outcome = fault.starts_with("nothing") ? "stuck" : "done";
            break;
        }
        if (application.QuitRequested()) {
            Log::Error("monkey: the game quit at step {}, {:.1f} s in", monkey.Steps(), monkey.Clock());
            outcome = "stuck";
            break;
        }
    }
    // Said on the error stream, so that a run shows how far it got without the full log.
    fmt::print(stderr, "monkey: {} steps over {:.1f} s through {}\n", monkey.Steps(), monkey.Clock(),
               fmt::join(monkey.Scenes(), ", "));
    return session.Finish(outcome, 0);
}

}  // namespace rotfang::playtest
