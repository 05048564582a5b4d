#pragma once

#include "engine/scene/component.hpp"
#include "engine/ui/ui_system.hpp"

#include <cstddef>
#include <vector>

namespace rotfang {

/// Does, while the menus wait on the player, the first-time work that their screens would otherwise do in
/// the frame they first show: it reads every picture the menus' interface names, shown or hidden (the
/// store's chests and panels), reads the cards' rarity glows, and draws the card picture of every survivor
/// and weapon (the planning screen's and the item screens' cards, each from its model). It starts once the menu's
/// loading cover has lifted and the player has left the menus alone for `idleSeconds`, and does a little a frame, and
/// nothing in a frame with input or while a chest show plays, so that neither the start nor a tap waits on it.
///
///     MenuWarmUp: {idleSeconds: 1, picturesPerFrame: 2}
class MenuWarmUp : public Component {
public:
    static void Describe(Fields<MenuWarmUp>& fields);

    void Update() override;
    /// Whether everything there was to do is done.
    bool Done() const { return _listed && _nextPicture >= _pictures.size() && _nextCard >= _cards; }

private:
    /// Whether the player is doing something, or a cover or a show is up.
    static bool Busy();

    float _idleSeconds = 1;
    int _picturesPerFrame = 2;
    float _idle = 0;
    bool _listed = false;
    std::vector<UiSystem::NamedPicture> _pictures;
    std::size_t _nextPicture = 0;
    std::size_t _cards = 0;
    std::size_t _nextCard = 0;
};

}  // namespace rotfang
