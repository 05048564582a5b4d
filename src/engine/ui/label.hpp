#pragma once

#include "engine/ui/graphic.hpp"

namespace rotfang {

enum class TextAlign : std::uint8_t { Left, Center, Right };
enum class TextVerticalAlign : std::uint8_t { Top, Middle, Bottom };

/// One character of a label as laid out: where it sits in the label's space (canvas units, y up), and its
/// look after rich-text tags.
struct LaidCharacter {
    char32_t codepoint = 0;
    Vec2 pen{0};  ///< On the baseline.
    float advance = 0;
    float size = 0;
    float lineTop = 0;
    float lineBottom = 0;
    Color color;
    bool bold = false;
    int link = -1;    ///< Index into `Links()`, or -1.
    int sprite = -1;  ///< An inline picture from `<sprite=N>`, or -1.
};

/// Text in the interface's face, with a thick ink outline. Wraps at spaces, aligns in its rectangle, and can
/// shrink its size to fit between a minimum and a maximum. Rich-text tags: `<color=#RRGGBB>` (or `<#RRGGBB>`)
/// ... `</color>`, `<b>` ... `</b>`, `<size=N>` ... `</size>`, `<link=id>` ... `</link>`, and `<sprite=N>` for
/// the label's N-th inline picture, one line high; anything else in
/// angle brackets is shown as written. Characters can be revealed a few at a time and moved one by one.
class Label : public Graphic {
public:
    static void Describe(Fields<Label>& fields);

    const std::string& Text() const { return _text; }
    void SetText(std::string text);
    /// Rasterises `characters` into the atlas as the label's first character is drawn (its size, weight and
    /// outline), so that text the label will show later sends no glyph of its own then. Returns false, and
    /// does nothing, before the label has first been laid out.
    bool WarmGlyphs(std::string_view characters);
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) {
        _fontSize = size;
        _parsed = false;
        _layoutValid = false;
    }
    void SetOutline(float width, Color color) {
        _outlineWidth = width;
        _outlineColor = color;
    }
    void SetShadowOffset(float offset) { _shadowOffset = offset; }
    void SetWrap(bool wrap) {
        _wrap = wrap;
        _layoutValid = false;
    }
    /// Off, angle brackets are shown as written.
    void SetRichText(bool rich) {
        _parsed = _parsed && rich == _richText;
        _layoutValid = _layoutValid && _parsed;
        _richText = rich;
    }
    void SetShrinkToFit(bool shrink, float minSize, float maxSize) {
        _shrinkToFit = shrink;
        _minSize = minSize;
        _maxSize = maxSize;
        _layoutValid = false;
    }

    /// How many characters show, counting every character but tags; -1 shows all.
    void SetVisibleCharacters(int count) { _visibleCharacters = count; }
    /// Characters of the text without tags.
    int CharacterCount();
    /// Moves one character from its place, in canvas units; offsets last until cleared or the text changes.
    void SetCharacterOffset(int index, Vec2 offset);
    void ClearCharacterOffsets() { _offsets.clear(); }
    /// Colours the glyphs from top to bottom, over the label's colour; none for plain.
    void SetGradient(std::optional<std::pair<Color, Color>> topAndBottom) { _gradient = topAndBottom; }
    /// Moves every glyph corner, given and returned in the label's own space, as it is drawn (for slanted
    /// text); none for no change.
    void SetVertexWarp(std::function<Vec2(Vec2)> warp) { _warp = std::move(warp); }
    /// The pictures `<sprite=N>` shows, by path.
    void SetSprites(std::vector<std::string> paths) {
        _sprites = std::move(paths);
        _layoutValid = false;
    }

    /// The size the text was laid out at after shrinking to fit.
    float ShownSize();
    const std::vector<LaidCharacter>& Characters();
    const std::vector<std::string>& Links();
    /// The id of the link under a canvas point, if any.
    std::optional<std::string> LinkAt(Vec2 canvasPoint);

    void Build(const GraphicContext& context) override;
    std::optional<Vec2> PreferredSize(UiSystem& system, float width) override;

private:
    struct Styled {
        char32_t codepoint = 0;
        Color color;
        float size = 1;  ///< Relative to the label's size.
        bool bold = false;
        int link = -1;
        int sprite = -1;
    };
    struct Layout {
        std::vector<LaidCharacter> characters;
        Vec2 extent{0};
        bool fits = true;
    };

    void Parse();
    /// An inline picture; an invalid sprite when the index names none.
    Sprite InlineSprite(UiSystem& system, int index, float density) const;
    void Refresh(UiSystem& system, float density);
    Layout LayOut(UiSystem& system, float density, float size, float width) const;

    std::string _text;
    float _fontSize = 28;
    TextAlign _align = TextAlign::Center;
    TextVerticalAlign _verticalAlign = TextVerticalAlign::Middle;
    bool _wrap = true;
    bool _richText = true;
    bool _shrinkToFit = false;
    float _minSize = 14;
    float _maxSize = 40;
    /// Canvas units of ink around each glyph; 0 draws none.
    float _outlineWidth = 3;
    Color _outlineColor{0.102f, 0.078f, 0.2f, 1};
    /// How far a second copy of the outline sits below the text, for the chunky drop; 0 draws none.
    float _shadowOffset = 0;
    float _lineSpacing = 1;
    int _visibleCharacters = -1;
    std::vector<std::string> _sprites;
    std::optional<std::pair<Color, Color>> _gradient;
    std::function<Vec2(Vec2)> _warp;

    bool _parsed = false;
    std::vector<Styled> _styled;
    std::vector<std::string> _links;
    std::vector<Vec2> _offsets;
    Layout _layout;
    float _shownSize = 0;
    /// The laid-out text sits at its rectangle's place in the parent's space, so a move of the label or of
    /// any element above it lays it out again.
    struct Key {
        Vec2 size{-1};
        Vec2 origin{0};
        float density = 0;
        float fontSize = 0;
        bool operator==(const Key&) const = default;
    } _key;
    bool _layoutValid = false;
    UiSystem* _lastSystem = nullptr;
};

}  // namespace rotfang
