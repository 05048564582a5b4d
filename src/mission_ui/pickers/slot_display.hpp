#pragma once

#include "engine/content/fields.hpp"
#include "engine/core/promise.hpp"
#include "engine/core/routine.hpp"
#include "engine/scene/component.hpp"

#include <string>
#include <vector>

namespace rotfang {

class Image;
class RectTransform;

/// One reel of a picker: a strip of pictures that scrolls down a cell at a time, in real time, and comes to
/// rest on its last picture. Its cells are made once and dealt out again at each spin.
///
///     SlotDisplay: {container: Strip, imageTemplate: Strip/Cell, offsetMultiplier: 0}
class SlotDisplay final : public Component {
public:
    static void Describe(Fields<SlotDisplay>& fields);

    /// Spins through `sprites` `spins` times, `time` seconds a cell; resolved when the reel stands on the
    /// last picture. Runs on the persistent host, so a hidden screen still spins.
    Promise<> Animate(std::vector<std::string> sprites, float time, int spins);

    /// Makes cells, hidden, until the reel holds `count`, so that a spin through that many makes none.
    /// Gives how many it made.
    int MakeCells(int count);

    bool IsSpinning() const { return _isSpinning; }
    /// The cell every other is copied from.
    const Image* CellTemplate() const { return _imageTemplate.Get(); }
    /// The cell that stays: the choice's own picture.
    Image* DisplayedImage() const { return _displayedImage.Get(); }

private:
    static Routine AnimateRoutine(Ref<SlotDisplay> reel, std::uint64_t spin, Promise<> promise, float time);
    void HideCellsBeforeTheLast();

    Ref<RectTransform> _container;
    Ref<Image> _imageTemplate;
    float _volume = 0.5f;
    float _offsetMultiplier = 0;
    bool _isSpinning = false;
    Ref<Image> _displayedImage;
    /// Every cell made so far; the first `_shownCells` make up the strip of the current spin.
    std::vector<Ref<SceneObject>> _cells;
    int _shownCells = 0;
    std::uint64_t _spin = 0;
};

}  // namespace rotfang
