#pragma once

#include "engine/core/math.hpp"
#include "tools/playtest/screen_hands.hpp"

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace rotfang {
class BasePickerScreen;
class Renderer;
class SceneObject;
}  // namespace rotfang

namespace rotfang::playtest {

/// A person at the screen of the pictures' run: taps what the interface shows, walks with the keys, and
/// takes pictures. Frames between pictures go undrawn, so that long stretches of play cost only the game.
class ShotPlayer : public ScreenHands {
public:
    ShotPlayer(PlaySession& session, Renderer& renderer, std::filesystem::path dir);

    /// Holds the movement keys that point the stick towards a spot of the floor.
    void Steer(Vec3 towards);
    void StopWalking();
    /// Walks along the room's grid to a spot, as far as the time-out allows.
    bool WalkTo(Vec3 target, const std::function<bool()>& arrived);

    /// Draws the screen as it stands and writes it as NAME.png.
    bool Save(const std::string& name);
    /// Saves a picture of this name unless one was saved already; false only when writing failed.
    bool SaveOnce(const std::string& name);
    bool HasSaved(const std::string& name) const { return _saved.contains(name); }
    int Pictures() const { return static_cast<int>(_saved.size()); }

private:
    void Hold(Key key, bool down);

    Renderer& _renderer;
    std::filesystem::path _dir;
    std::vector<bool> _held;
    std::set<std::string> _saved;
};

/// The stick is the player's again: time runs, no cover, nothing stands in front.
bool IsPlayOn();

/// The picker is on screen and its reels have stopped.
bool IsPickerReady(const BasePickerScreen* picker);

/// The picker is on screen with its first reel stopped and its last one still turning.
bool IsPickerMidSpin(const BasePickerScreen* picker);

/// Waits until a press reaches the menus again: the world's replay of the last mission has played, and a
/// blocker that waits for the next press (as the replay's end does) has had its tap.
bool WaitForMenus(ShotPlayer& player);

/// Taps a tab of the main menu's bar and waits for its screen (of the tab's name unless given) to pop in.
bool OpenTab(ShotPlayer& player, const std::string& tab, const std::string& screen = {});

}  // namespace rotfang::playtest
