/*
 * Lays out the registered canvases, fills the draw list and turns touches into calls on pointer
 * handlers. One recursive walk over the objects serves both drawing and input: it computes
 * rectangles, optionally builds graphics, and records touchable ones in `_elements` in draw order.
 * Hit tests read that list from the back, so they are only as fresh as the last walk; `BeginFrame`
 * and `Raycast` lay out first for that reason. A press is remembered per touch in `_touches` until
 * it is released. The rest loads pictures ahead of use, at the density of the canvas that will
 * show them.
 */
#include "engine/ui/ui_system.hpp"

#include "engine/core/log.hpp"
#include "engine/platform/input.hpp"
#include "engine/platform/viewport.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/font.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/rect_transform.hpp"

#include <set>

namespace rotfang {

namespace {

/// Canvas units a press may wander before it becomes a drag.
constexpr float DragThreshold = 10;

// No `a` means unclipped. Rectangles that don't meet give a size of zero rather than no value,
// which would lift the clipping. Spans 0 to 100 and 60 to 160 give x 60, width 40.
std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
    if (!a) {
        return b;
    }
    const float x0 = std::max(a->x, b.x);
    const float y0 = std::max(a->y, b.y);
    const float x1 = std::min(a->x + a->width, b.x + b.width);
    const float y1 = std::min(a->y + a->height, b.y + b.height);
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool IsActive(const Component& component) {
    return component.IsActiveAndEnabled();
}

}  // namespace

// Pixels equal points at the start, so `PointsToPixels` changes nothing until the screen size is
// set.
UiSystem::UiSystem() : _screenPixels(ScreenPoints), _fontFile(Font::DefaultFile()) {}

UiSystem::~UiSystem() = default;

// Null when there is no application, so callers must check.
UiSystem* UiSystem::Find() {
    return Application::Exists() ? Application::Current().FindSystem<UiSystem>() : nullptr;
}

// With twice as many pixels as points each way, point (10, 20) becomes pixel (20, 40).
Vec2 UiSystem::PointsToPixels(Vec2 points) const {
    return points * _screenPixels / ScreenPoints;
}

Vec2 UiSystem::CanvasToScreen(const Canvas& canvas, Vec2 canvasPoint) const {
    return canvasPoint * canvas.ScaleFactor(_screenPixels);
}

// Made on first use and kept.
Font& UiSystem::GetFont() {
    if (!_font) {
        _font = std::make_unique<Font>(_fontFile, _textures);
    }
    return *_font;
}

void UiSystem::Register(Canvas& canvas) {
    // Removing it first keeps a canvas from being listed twice and moves it to the end, the
    // position that settles ties in `SortedCanvases`.
    Unregister(canvas);
    _canvases.emplace_back(canvas);
}

void UiSystem::Unregister(Canvas& canvas) {
    // Also sweeps out references whose canvas is gone.
    std::erase_if(_canvases, [&](const Ref<Canvas>& ref) { return !ref || ref.Get() == &canvas; });
}

namespace {

/// The canvas that draws an object: its own, or that of the nearest object above it that has one. A canvas
/// inside another is drawn on its own, at its own density.
const Canvas* NearestCanvas(const SceneObject& object) {
    for (const SceneObject* at = &object; at != nullptr; at = at->Parent()) {
        if (const Canvas* canvas = at->GetComponent<Canvas>()) {
            return canvas;
        }
    }
    return nullptr;
}

}  // namespace

// Outside world mode this depends on the current screen size, so a resize can call for pictures at
// a new density.
float UiSystem::DensityOf(const Canvas& canvas) const {
    return canvas.Mode() == CanvasMode::World ? 1.0f : canvas.ScaleFactor(_screenPixels);
}

std::vector<UiSystem::NamedPicture> UiSystem::NamedPictures() const {
    std::vector<NamedPicture> named;
    std::set<std::pair<std::string, float>> seen;
    for (Scene* scene : Scenes().LoadedScenes()) {
        for (const Canvas* canvas : scene->FindAll<Canvas>()) {
            const float density = DensityOf(*canvas);
            for (const Image* image : canvas->GetSceneObject().GetComponentsInChildren<Image>(true)) {
                // The nearest-canvas test leaves images of an inner canvas to that canvas's own
                // turn, so they are listed at its density and not the outer one's. `seen` then
                // drops repeats of the same path and density.
                if (!image->SpritePath().empty() && NearestCanvas(image->GetSceneObject()) == canvas &&
                    seen.emplace(image->SpritePath(), density).second) {
                    named.push_back({image->SpritePath(), density});
                }
            }
        }
    }
    return named;
}

// Returns how many pictures were really made, not how many were asked for. A picture that can't be
// read throws out of the loop, and those after it aren't loaded.
int UiSystem::WarmPictures(std::span<const SceneObject* const> prototypes) {
    std::set<float> densities;
    for (Scene* scene : Scenes().LoadedScenes()) {
        for (const Canvas* canvas : scene->FindAll<Canvas>()) {
            if (canvas->Mode() != CanvasMode::World) {
                densities.insert(DensityOf(*canvas));
            }
        }
    }
    // The texture count grows only when a picture is made, so the difference leaves out those
    // already cached.
    const std::size_t before = _textures.Count();
    for (const SceneObject* prototype : prototypes) {
        for (const Image* image : prototype->GetComponentsInChildren<Image>(true)) {
            if (image->SpritePath().empty()) {
                continue;
            }
            if (const Canvas* canvas = NearestCanvas(image->GetSceneObject())) {
                _textures.Load(image->SpritePath(), DensityOf(*canvas));
                continue;
            }
            // With no canvas above it, the prototype could end up under any of them, so its
            // picture is made at every density in use outside world canvases.
            for (const float density : densities) {
                _textures.Load(image->SpritePath(), density);
            }
        }
    }
    return static_cast<int>(_textures.Count() - before);
}

bool UiSystem::WarmPicture(const NamedPicture& picture) {
    const std::size_t before = _textures.Count();
    _textures.Load(picture.path, picture.density);
    return _textures.Count() > before;
}

int UiSystem::WarmPictures() {
    int read = 0;
    for (const NamedPicture& picture : NamedPictures()) {
        read += WarmPicture(picture) ? 1 : 0;
    }
    return read;
}

// False also when the graphic has no canvas above it or the path is empty; nothing is loaded then.
bool UiSystem::WarmPicture(const Graphic& graphic, const std::string& path) {
    const Canvas* canvas = NearestCanvas(graphic.GetSceneObject());
    if (canvas == nullptr || path.empty()) {
        return false;
    }
    const std::size_t before = _textures.Count();
    _textures.Load(path, DensityOf(*canvas));
    return _textures.Count() > before;
}

std::vector<Canvas*> UiSystem::SortedCanvases() const {
    // Ties keep the order the canvases were enabled in.
    std::vector<std::pair<Canvas*, size_t>> canvases;
    for (const Ref<Canvas>& ref : _canvases) {
        if (Canvas* canvas = ref.Get(); canvas != nullptr && IsActive(*canvas)) {
            // The second value is the position in enabling order. `std::sort` may reorder equal
            // entries, so the comparison needs it to break ties.
            canvases.emplace_back(canvas, canvases.size());
        }
    }
    // World canvases come first and are drawn beneath the others; within a mode, lower sort orders
    // come first. World 5, Screen 0 and Screen -1 end as World 5, Screen -1, Screen 0.
    std::sort(canvases.begin(), canvases.end(), [](const auto& a, const auto& b) {
        if (a.first->Mode() != b.first->Mode()) {
            return a.first->Mode() == CanvasMode::World;
        }
        if (a.first->SortOrder() != b.first->SortOrder()) {
            return a.first->SortOrder() < b.first->SortOrder();
        }
        return a.second < b.second;
    });
    std::vector<Canvas*> sorted;
    sorted.reserve(canvases.size());
    for (const auto& entry : canvases) {
        sorted.push_back(entry.first);
    }
    return sorted;
}

// Refreshes rectangles and touch targets but leaves the draw list as it was.
void UiSystem::Layout() {
    LayOutAll(false);
}

// The reference is to the system's own list, which the next build clears.
const UiDrawList& UiSystem::BuildDrawList() {
    LayOutAll(true);
    return _drawList;
}

void UiSystem::Draw() {
    BuildDrawList();
}

void UiSystem::LayOutAll(bool build) {
    _elements.clear();
    if (build) {
        _drawList.Clear();
    }
    for (Canvas* canvas : SortedCanvases()) {
        const bool world = canvas->Mode() == CanvasMode::World;
        const float density = canvas->ScaleFactor(_screenPixels);
        _layoutDensity = density;
        if (build) {
            _drawList.SetSpace(world ? UiSpace::World : UiSpace::Screen,
                               world ? canvas->GetTransform().LocalToWorld() : Mat4(1));
            // Clears the clip left behind by the previous canvas.
            _drawList.SetClip(std::nullopt);
        }
        // `unitScale` turns canvas units into screen pixels. A world canvas keeps 1, since its
        // matrix places it.
        Walk walk{canvas, world ? 1.0f : density, 1, std::nullopt, true, true, build};
        SceneObject& object = canvas->GetSceneObject();
        // A group on the canvas itself, or on what holds it, fades and blocks the whole canvas too.
        for (const SceneObject* holder = &object; holder != nullptr; holder = holder->Parent()) {
            // Alphas multiply, so two groups at 0.5 give 0.25, while a single group that isn't
            // interactable or doesn't block decides for everything below it. This has to happen
            // here because `WalkObject` starts at the children and never meets these groups.
            if (const CanvasGroup* group = holder->GetComponent<CanvasGroup>()) {
                walk.alpha *= group->Alpha();
                walk.interactable = walk.interactable && group->Interactable();
                walk.blocks = walk.blocks && group->BlocksRaycasts();
            }
        }
        const Rect root = canvas->RootRect(_screenPixels);
        if (RectTransform* rect = object.GetComponent<RectTransform>()) {
            rect->SetLayout(root, root, Vec2(0), Vec2(1));
        }
        // The canvas object is the root rectangle itself; its children are laid out in it.
        for (const auto& child : object.Children()) {
            if (child->ActiveInHierarchy() && child->GetComponent<Canvas>() == nullptr) {
                WalkObject(*child, root, Vec2(0), Vec2(1), walk);
            }
        }
    }
}

// Tries an active layout group first, then the first active graphic that states a preferred size,
// and last the object's own size.
Vec2 UiSystem::PreferredOf(SceneObject& object, float width) {
    RectTransform* rect = object.GetComponent<RectTransform>();
    // The size from an earlier layout is used if it has any extent; before that, the size delta
    // stands in.
    const Vec2 own = rect != nullptr ? rect->LocalRect().width > 0 || rect->LocalRect().height > 0
                                           ? Vec2(rect->LocalRect().width, rect->LocalRect().height)
                                           : rect->SizeDelta()
                                     : Vec2(0);
    if (LayoutGroup* group = object.GetComponent<LayoutGroup>(); group != nullptr && IsActive(*group)) {
        std::vector<Vec2> sizes;
        for (const auto& child : object.Children()) {
            if (!child->ActiveInHierarchy() || child->GetComponent<IgnoreLayout>() != nullptr) {
                continue;
            }
            const RectTransform* childRect = child->GetComponent<RectTransform>();
            // A fitted child is measured afresh, since its parent is measured before the walk
            // reaches the child and updates its size delta.
            if (child->GetComponent<ContentSizeFitter>() != nullptr) {
                sizes.push_back(PreferredOf(*child, width));
            } else if (childRect != nullptr) {
                sizes.push_back(childRect->SizeDelta());
            }
        }
        return group->Preferred(sizes);
    }
    for (Graphic* graphic : object.GetComponents<Graphic>()) {
        if (IsActive(*graphic)) {
            if (const std::optional<Vec2> size = graphic->PreferredSize(*this, width)) {
                return *size;
            }
        }
    }
    return own;
}

// `walk` is taken by value, so changes to alpha, clip and flags reach this object and its
// descendants but not its siblings.
void UiSystem::WalkObject(SceneObject& object, const Rect& parentRect, Vec2 offset, Vec2 scale, Walk walk) {
    RectTransform* rectTransform = object.GetComponent<RectTransform>();
    // An object without a `RectTransform` passes its parent's rectangle, offset and scale on
    // unchanged, and its own graphics are neither drawn nor touchable.
    Rect rect = parentRect;
    Vec2 ownOffset = offset;
    Vec2 ownScale = scale;
    if (rectTransform != nullptr) {
        if (const ContentSizeFitter* fitter = object.GetComponent<ContentSizeFitter>()) {
            const Rect before = rectTransform->Compute(parentRect);
            const Vec2 preferred = PreferredOf(object, before.width);
            // The size delta is added to what the anchors already span, so the span is subtracted
            // from the preferred size. In a parent 200 wide, anchors 0.25 and 0.75 span 100, and a
            // preferred width of 130 needs a delta of 30.
            const Vec2 span =
                (rectTransform->AnchorMax() - rectTransform->AnchorMin()) * Vec2(parentRect.width, parentRect.height);
            Vec2 delta = rectTransform->SizeDelta();
            if (fitter->Horizontal() == FitMode::Preferred) {
                delta.x = preferred.x - span.x;
            }
            if (fitter->Vertical() == FitMode::Preferred) {
                delta.y = preferred.y - span.y;
            }
            rectTransform->SetSizeDelta(delta);
        }
        // Computed again because the fitter may just have changed the size delta.
        rect = rectTransform->Compute(parentRect);
        const Transform& transform = object.GetTransform();
        const Vec2 local{transform.LocalPosition().x, transform.LocalPosition().y};
        const Vec2 k{transform.LocalScale().x, transform.LocalScale().y};
        const Vec2 pivot = rect.Min() + rectTransform->Pivot() * Vec2(rect.width, rect.height);
        // Scales about the pivot, then applies the parent's mapping. With pivot 100, scale 2, no
        // local position and an unscaled parent, the offset is -100: point 100 stays at 100 and
        // point 110 lands on 120.
        ownOffset = offset + scale * (pivot + local - k * pivot);
        ownScale = scale * k;
        rectTransform->SetLayout(parentRect, rect, ownOffset, ownScale);
    }

    if (const CanvasGroup* group = object.GetComponent<CanvasGroup>()) {
        walk.alpha *= group->Alpha();
        walk.interactable = walk.interactable && group->Interactable();
        walk.blocks = walk.blocks && group->BlocksRaycasts();
    }
    if (walk.build) {
        // Set for every object, as a sibling's subtree may have left another clip in the list.
        _drawList.SetClip(walk.clip);
    }
    if (rectTransform != nullptr) {
        const Rect canvasRect = rectTransform->CanvasRect();
        // Touch positions are compared with this rectangle, so it is in pixels for screen
        // canvases.
        const Rect pixels{canvasRect.x * walk.unitScale, canvasRect.y * walk.unitScale,
                          canvasRect.width * walk.unitScale, canvasRect.height * walk.unitScale};
        for (Graphic* graphic : object.GetComponents<Graphic>()) {
            if (!IsActive(*graphic)) {
                continue;
            }
            // A fully faded graphic isn't built, but the test below doesn't look at alpha, so it
            // can still be hit.
            if (walk.build && walk.alpha > 0) {
                const GraphicContext context{&_drawList, this, rectTransform, walk.unitScale,
                                             // Not the element's own scale: a squash or pop would
                                             // rasterise its pictures again at every step.
                                             walk.canvas->ScaleFactor(_screenPixels), walk.alpha};
                try {
                    graphic->Build(context);
                } catch (const std::exception& error) {
                    // Drawn no more until fixed, so that one bad picture doesn't log every frame.
                    Log::Error("{}: {}", graphic->ToString(), error.what());
                    graphic->SetEnabled(false);
                }
            }
            // Elements that aren't interactable are recorded too, so that they cover what lies
            // beneath them. World canvases don't take touches.
            if (graphic->RaycastTarget() && walk.blocks && walk.canvas->Mode() == CanvasMode::Screen) {
                _elements.push_back({&object, graphic, walk.canvas, pixels, walk.clip, walk.interactable});
            }
        }
        // Applied after the object's own graphics, so a mask clips its descendants and not itself.
        // Nested masks narrow each other.
        if (const RectMask* mask = object.GetComponent<RectMask>(); mask != nullptr && IsActive(*mask)) {
            walk.clip = Intersect(walk.clip, pixels);
        }
        // Runs before the children are walked, so that they are placed by the arrangement. Fitted
        // children get their preferred size first, because the group is handed their rectangles to
        // arrange.
        if (LayoutGroup* layout = object.GetComponent<LayoutGroup>(); layout != nullptr && IsActive(*layout)) {
            std::vector<RectTransform*> children;
            for (const auto& child : object.Children()) {
                if (!child->ActiveInHierarchy() || child->GetComponent<IgnoreLayout>() != nullptr) {
                    continue;
                }
                if (RectTransform* childRect = child->GetComponent<RectTransform>()) {
                    if (child->GetComponent<ContentSizeFitter>() != nullptr) {
                        childRect->SetSizeDelta(PreferredOf(*child, rect.width));
                    }
                    children.push_back(childRect);
                }
            }
            layout->Arrange(rect, children);
        }
    }
    for (const auto& child : object.Children()) {
        // A canvas inside another is drawn as its own root, in its own sort order.
        if (child->ActiveInHierarchy() && child->GetComponent<Canvas>() == nullptr) {
            WalkObject(*child, rect, ownOffset, ownScale, walk);
        }
    }
}

// Costs a full layout per call; `HitsAt` reuses the last one.
std::vector<UiHit> UiSystem::Raycast(Vec2 screenPixel) {
    Layout();
    return HitsAt(screenPixel);
}

std::vector<UiHit> UiSystem::HitsAt(Vec2 screenPixel) const {
    std::vector<UiHit> hits;
    // Backwards through draw order, so the first hit is the topmost. A point outside an element's
    // clip misses it even when inside its rectangle.
    for (auto element = _elements.rbegin(); element != _elements.rend(); ++element) {
        const std::optional<Rect>& clip = element->clip;
        if (!element->rect.Contains(screenPixel) || (clip && !clip->Contains(screenPixel))) {
            continue;
        }
        hits.push_back({element->object, element->graphic, element->canvas});
    }
    return hits;
}

// Counts elements that can be seen to block but aren't interactable.
bool UiSystem::IsOverInterface(Vec2 screenPoint) {
    return !Raycast(PointsToPixels(screenPoint)).empty();
}

// Climbs from the hit object to the nearest active handler, so a tap on a label inside a toggle
// reaches the toggle. The canvas object itself is still searched before the climb stops. With
// `forDrag`, handlers that don't take drags are passed over.
Component* UiSystem::HandlerFor(SceneObject* object, bool forDrag) const {
    for (SceneObject* at = object; at != nullptr; at = at->Parent()) {
        for (const auto& component : at->Components()) {
            if (component->IsDestroyed() || !component->IsActiveAndEnabled()) {
                continue;
            }
            const auto* handler = dynamic_cast<const PointerHandler*>(component.get());
            if (handler != nullptr && (!forDrag || handler->HandlesDrag())) {
                return component.get();
            }
        }
        if (at->GetComponent<Canvas>() != nullptr) {
            break;
        }
    }
    return nullptr;
}

void UiSystem::ClickEveryHandlerOf(Component& pressed, const PointerEvent& event) {
    // Listed first, since a handler may add components to its object or destroy it.
    std::vector<Ref<Component>> others;
    for (const auto& component : pressed.GetSceneObject().Components()) {
        if (component.get() != &pressed && dynamic_cast<PointerHandler*>(component.get()) != nullptr) {
            others.emplace_back(component.get());
        }
    }
    dynamic_cast<PointerHandler&>(pressed).OnPointerClick(event);
    for (const Ref<Component>& other : others) {
        // Checked just before each call, because an earlier handler may have destroyed or disabled
        // this one.
        if (other && !other->IsDestroyed() && other->IsActiveAndEnabled()) {
            dynamic_cast<PointerHandler*>(other.Get())->OnPointerClick(event);
        }
    }
}

// True for the handler's own object and anything below it; false when either pointer is null.
bool UiSystem::IsUnder(SceneObject* object, Component* handler) const {
    return object != nullptr && handler != nullptr &&
           (object == &handler->GetSceneObject() || object->IsChildOf(handler->GetSceneObject()));
}

void UiSystem::BeginFrame() {
    Input* input = Application::Current().FindSystem<Input>();
    if (input == nullptr) {
        return;
    }
    bool any = false;
    for (int i = 0; i < Input::MaxTouches; i++) {
        const Touch& touch = input->GetTouch(i);
        // A press still marked active counts too, so one whose touch vanished without an `up` is
        // still ended by `HandleTouch`. With nothing going on, the layout is skipped.
        any = any || touch.held || touch.up || _touches[static_cast<size_t>(i)].active;
    }
    if (!any) {
        return;
    }
    // One layout serves all touches of the frame.
    Layout();
    for (int i = 0; i < Input::MaxTouches; i++) {
        HandleTouch(i, *input);
    }
}

// Runs one touch through press, move and release. A new press returns early, so a touch that also
// ended in that frame is released on the next, when it is no longer held.
void UiSystem::HandleTouch(int index, Input& input) {
    const Touch& touch = input.GetTouch(index);
    TouchState& state = _touches[static_cast<size_t>(index)];
    const Vec2 pixel = PointsToPixels(touch.position);

    if (touch.down) {
        state = {};
        const std::vector<UiHit> hits = HitsAt(pixel);
        Component* press = nullptr;
        Component* drag = nullptr;
        bool interactable = false;
        if (!hits.empty()) {
            // Only the topmost hit counts. If it isn't interactable, `press` stays null and
            // nothing beneath it is tried.
            const UiHit& top = hits.front();
            for (const Element& element : _elements) {
                if (element.graphic == top.graphic) {
                    interactable = element.interactable;
                }
            }
            if (interactable) {
                press = HandlerFor(top.object, false);
                drag = HandlerFor(top.object, true);
            }
            state.canvasScale = top.canvas->ScaleFactor(_screenPixels);
        }
        // Comes before the early return, so a press on empty space or on another handler also
        // takes the focus away.
        if (_focused && _focused.Get() != press) {
            _focused.Reset();
        }
        if (press == nullptr) {
            return;
        }
        state.active = true;
        state.press = press;
        state.drag = drag;
        state.pressPosition = pixel / state.canvasScale;
        const PointerEvent event{index, state.pressPosition, state.pressPosition, Vec2(0)};
        dynamic_cast<PointerHandler*>(press)->OnPointerDown(event);
        // A handler that takes both press and drag starts dragging at once, with no threshold. A
        // drag handler further up, such as a list around a button, must wait for the finger to
        // move.
        if (drag == press) {
            state.dragging = true;
            dynamic_cast<PointerHandler*>(drag)->OnBeginDrag(event);
        }
        return;
    }
    if (!state.active) {
        return;
    }
    // Positions are divided from pixels into canvas units; the delta is in points and is converted
    // to pixels as well. With 2 pixels per point and a canvas scale of 4, a delta of 6 points is 3
    // units.
    const PointerEvent event{index, pixel / state.canvasScale, state.pressPosition,
                             touch.delta / state.canvasScale * (_screenPixels / ScreenPoints)};
    // Looked up every frame, since a handler may have gone after the press began; a null one is
    // skipped below.
    auto* press = state.press ? dynamic_cast<PointerHandler*>(state.press.Get()) : nullptr;
    auto* drag = state.drag ? dynamic_cast<PointerHandler*>(state.drag.Get()) : nullptr;

    if (touch.held && !touch.up) {
        if (state.dragging) {
            if (drag != nullptr) {
                drag->OnDrag(event);
            }
        } else if (drag != nullptr && glm::length(event.position - state.pressPosition) > DragThreshold) {
            // Reached only beyond the threshold: a move of (6, 8) is exactly 10 units and stays a
            // press, (7, 8) starts the drag. The press is told it is cancelled before the drag
            // begins, and `cancelled` later withholds its move, up and click.
            if (press != nullptr) {
                press->OnPressCancelled();
            }
            state.cancelled = true;
            state.dragging = true;
            drag->OnBeginDrag(event);
            drag->OnDrag(event);
        }
        if (!state.cancelled && press != nullptr && (!state.dragging || press == drag)) {
            const std::vector<UiHit> hits = HitsAt(pixel);
            // The flag tells whether the topmost element under the finger still belongs to the
            // pressed handler.
            press->OnPointerMove(event, !hits.empty() && IsUnder(hits.front().object, state.press.Get()));
        }
    }
    // A touch no longer held counts as released even without `up`. The order is end of drag,
    // pointer up, then click. A handler that took both press and drag was not cancelled, so it can
    // still be clicked after dragging.
    if (touch.up || !touch.held) {
        if (state.dragging && drag != nullptr) {
            drag->OnEndDrag(event);
        }
        if (!state.cancelled && press != nullptr) {
            press->OnPointerUp(event);
            const std::vector<UiHit> hits = HitsAt(pixel);
            // The click needs the release to land on the pressed handler or below it. The
            // reference is tested again because `OnPointerUp` may have destroyed its component.
            if (!hits.empty() && IsUnder(hits.front().object, state.press.Get()) && state.press) {
                ClickEveryHandlerOf(*state.press.Get(), event);
            }
        }
        state = {};
    }
}

}  // namespace rotfang
