/*
 * Lays the pictures out as cells stacked upwards in a container, which a routine slides down one
 * cell height at a time until the last cell stands where the first began, plus any offset. Animate
 * deals the pictures out, raises the spin number and hands a promise to the routine, which
 * resolves it on arrival. MakeCells can run beforehand so that the spin itself has no cells to
 * copy. The spin number tells a running routine that a newer spin has taken over the same cells.
 */
#include "mission_ui/pickers/slot_display.hpp"

#include "engine/content/value_kind_ref.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/lifecycle.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "toolkit/core/mono_helper.hpp"

namespace rotfang {

void SlotDisplay::Describe(Fields<SlotDisplay>& fields) {
    fields.Required("container", &SlotDisplay::_container);
    fields.Required("imageTemplate", &SlotDisplay::_imageTemplate);
    fields.Add("volume", &SlotDisplay::_volume);
    fields.Add("offsetMultiplier", &SlotDisplay::_offsetMultiplier);
}

Promise<> SlotDisplay::Animate(std::vector<std::string> sprites, float time, int spins) {
    Promise<> promise;
    RectTransform* container = _container.Get();
    Image* cellTemplate = _imageTemplate.Get();
    // Resolves at once when there is nothing to spin, so that a caller waiting on the promise is
    // not held up.
    if (container == nullptr || cellTemplate == nullptr || sprites.empty()) {
        promise.Resolve();
        return promise;
    }
    _isSpinning = true;
    container->SetAnchoredPosition(Vec2(0));
    const float height = cellTemplate->GetSceneObject().GetComponent<RectTransform>()->SizeDelta().y;
    // Three pictures and two spins give 6 cells; the last, index 5, shows picture 5 % 3 = 2, the
    // end of the list. Zero or negative spins count as one.
    const int count = static_cast<int>(sprites.size()) * std::max(spins, 1);
    // The cells of earlier spins are kept and dealt out again; only a longer strip than before makes more.
    MakeCells(count);
    for (int i = 0; i < std::ssize(_cells); ++i) {
        SceneObject& cell = *_cells[static_cast<std::size_t>(i)];
        cell.SetActive(i < count);
        if (i < count) {
            cell.GetComponent<Image>()->SetSprite(sprites[static_cast<std::size_t>(i) % sprites.size()]);
            cell.GetComponent<RectTransform>()->SetAnchoredPosition(Vec2(0, height * static_cast<float>(i)));
        }
    }
    _shownCells = count;
    _displayedImage = *_cells[static_cast<std::size_t>(count - 1)]->GetComponent<Image>();
    QvMonoHelper::HelperObject().StartRoutine(AnimateRoutine(*this, ++_spin, promise, time));
    return promise;
}

int SlotDisplay::MakeCells(int count) {
    RectTransform* container = _container.Get();
    Image* cellTemplate = _imageTemplate.Get();
    if (container == nullptr || cellTemplate == nullptr) {
        return 0;
    }
    // Destroyed cells must go first, since Animate dereferences each cell it deals out.
    std::erase_if(_cells, [](const Ref<SceneObject>& cell) { return !cell; });
    int made = 0;
    while (std::ssize(_cells) < count) {
        SceneObject& cell = Instantiate(cellTemplate->GetSceneObject(), {.parent = &container->GetSceneObject()},
                                        ContentSystem::Current().Types());
        cell.SetActive(false);
        _cells.emplace_back(cell);
        made++;
    }
    return made;
}

Routine SlotDisplay::AnimateRoutine(Ref<SlotDisplay> reel, std::uint64_t spin, Promise<> promise, float time) {
    SlotDisplay* self = reel.Get();
    const float height = self->_imageTemplate->GetSceneObject().GetComponent<RectTransform>()->SizeDelta().y;
    Vec2 current = self->_container->AnchoredPosition();
    // The offset lengthens the first step alone: with height 100 and multiplier 0.5 the targets
    // are -150, then -250.
    Vec2 target = current - Vec2(0, height * self->_offsetMultiplier);
    const int steps = self->_shownCells - 1;
    for (int k = 0; k < steps; ++k) {
        target -= Vec2(0, height);
        float elapsed = 0;
        while (elapsed < time) {
            co_yield NextFrame{};
            // The reel may have been destroyed or spun again since the last frame; an outdated
            // routine leaves without moving the strip or resolving its promise.
            self = reel.Get();
            if (self == nullptr || self->_spin != spin) {
                co_return;
            }
            elapsed += GameTime().UnscaledDeltaTime();
            const float t = time > 0 ? std::min(elapsed / time, 1.0f) : 1.0f;
            self->_container->SetAnchoredPosition(current + (target - current) * t);
        }
        // Lands exactly on the cell, also when `time` is zero and the loop above never ran.
        self->_container->SetAnchoredPosition(target);
        current = target;
    }
    self = reel.Get();
    if (self == nullptr || self->_spin != spin) {
        co_return;
    }
    self->HideCellsBeforeTheLast();
    self->_isSpinning = false;
    promise.Resolve();
}

void SlotDisplay::HideCellsBeforeTheLast() {
    for (int i = 0; i + 1 < _shownCells && i < std::ssize(_cells); ++i) {
        if (SceneObject* cell = _cells[static_cast<std::size_t>(i)].Get()) {
            cell->SetActive(false);
        }
    }
}

}  // namespace rotfang
