#pragma once

#include "engine/scene/application.hpp"
#include "engine/ui/draw_list.hpp"
#include "engine/ui/pointer_handler.hpp"
#include "engine/ui/texture_cache.hpp"

#include <array>
#include <filesystem>
#include <memory>
#include <span>

namespace rotfang {

class Canvas;
class Font;
class Graphic;
class Input;
class SceneObject;

/// One element under a point, topmost first.
struct UiHit {
    SceneObject* object = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
};

/// The interface: lays out every enabled canvas, turns the pointers into presses, clicks and drags on its
/// elements, and builds each frame's draw list. Add it after `Input`, so that presses see this frame's input.
///
/// The screen is the game's portrait rectangle, `ScreenPixels` in size; pointers arrive in screen points,
/// which the interface scales to those pixels.
class UiSystem final : public EngineSystem {
public:
    UiSystem();
    ~UiSystem() override;

    /// The running application's interface, or null.
    static UiSystem* Find();

    void SetScreenPixels(Vec2 pixels) { _screenPixels = pixels; }
    Vec2 ScreenPixels() const { return _screenPixels; }
    Vec2 PointsToPixels(Vec2 points) const;
    Vec2 CanvasToScreen(const Canvas& canvas, Vec2 canvasPoint) const;

    TextureCache& Textures() { return _textures; }
    /// The interface's face, read on first use.
    Font& GetFont();

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);

    void BeginFrame() override;
    void Draw() override;

    /// Reads every picture that the images of the loaded scenes' canvases name, shown or hidden, at the
    /// density each is drawn at, so that none is first read and rasterised in the frame that shows it.
    /// Gives how many it read.
    int WarmPictures();
    /// Reads a picture that code will give `graphic` once the game runs, at the density it is drawn at;
    /// true when it was not read before.
    bool WarmPicture(const Graphic& graphic, const std::string& path);
    /// A picture an image names, at the density it is drawn at.
    struct NamedPicture {
        std::string path;
        float density = 1;
    };
    /// Reads every picture that the images of these objects (templates' prototypes, outside any scene) name,
    /// shown or hidden: those under a canvas of their own at its density, the others at each density the
    /// loaded scenes' screen canvases draw at, one of which will hold them. Gives how many it read.
    int WarmPictures(std::span<const SceneObject* const> prototypes);
    /// What `WarmPictures` reads, for reading a few at a time (`WarmPicture`); each once.
    std::vector<NamedPicture> NamedPictures() const;
    /// Reads one named picture; true when it was not read before.
    bool WarmPicture(const NamedPicture& picture);
    /// Lays out every canvas as it stands.
    void Layout();
    /// Lays out and builds the draw list.
    const UiDrawList& BuildDrawList();
    const UiDrawList& DrawList() const { return _drawList; }

    /// Every press target under a screen pixel (lays out first), topmost first; the first takes a press.
    /// Elements under groups that don't block, and world canvases, are passed over.
    std::vector<UiHit> Raycast(Vec2 screenPixel);
    /// Whether a pointer (screen points) is over an element that takes or blocks presses.
    bool IsOverInterface(Vec2 screenPoint);

    /// Pixels per canvas unit of the canvas being laid out: labels measure text at this density.
    float LayoutDensity() const { return _layoutDensity; }

    /// The element that takes typed text; null for none.
    Component* Focused() const { return _focused.Get(); }
    void SetFocused(Component* component) { _focused = component; }

private:
    /// The pixels to a unit at which a canvas draws what it holds.
    float DensityOf(const Canvas& canvas) const;

    struct Element {
        SceneObject* object = nullptr;
        Graphic* graphic = nullptr;
        Canvas* canvas = nullptr;
        Rect rect;  ///< Screen pixels.
        std::optional<Rect> clip;
        bool interactable = false;
    };
    struct Walk {
        Canvas* canvas = nullptr;
        float unitScale = 1;
        float alpha = 1;
        std::optional<Rect> clip;
        bool interactable = false;
        bool blocks = false;
        bool build = false;
    };
    struct TouchState {
        bool active = false;
        Ref<Component> press;
        Ref<Component> drag;
        bool dragging = false;
        bool cancelled = false;
        float canvasScale = 1;
        Vec2 pressPosition{0};
    };

    void LayOutAll(bool build);
    void WalkObject(SceneObject& object, const Rect& parentRect, Vec2 offset, Vec2 scale, Walk walk);
    Vec2 PreferredOf(SceneObject& object, float width);
    std::vector<Canvas*> SortedCanvases() const;
    void HandleTouch(int index, Input& input);
    /// As `Raycast`, on the layout as it stands.
    std::vector<UiHit> HitsAt(Vec2 screenPixel) const;
    /// The component on or above the hit object that takes presses (or drags), where input reaches it.
    Component* HandlerFor(SceneObject* object, bool forDrag) const;
    bool IsUnder(SceneObject* object, Component* handler) const;
    /// A click reaches the element that took the press first, then every other press receiver on its
    /// object, such as one that only makes the click's sound.
    void ClickEveryHandlerOf(Component& pressed, const PointerEvent& event);

    Vec2 _screenPixels;
    TextureCache _textures;
    std::unique_ptr<Font> _font;
    std::filesystem::path _fontFile;
    std::vector<Ref<Canvas>> _canvases;
    UiDrawList _drawList;
    std::vector<Element> _elements;
    std::array<TouchState, 5> _touches{};
    Ref<Component> _focused;
    float _layoutDensity = 1;
};

}  // namespace rotfang
