/*
 * Turns marked-up text into coloured quads in three stages. Parsing strips the tags and leaves a
 * list of styled characters; layout measures that list and breaks it into lines; building draws
 * the placed characters from the font's atlases. Parsing runs again only after the text changes,
 * while a new layout also follows a changed rectangle, density or font size. One index counts
 * characters through all stages, newlines and inline pictures included, so per-character offsets
 * and the visible count line up. The placed characters are those of the last refresh, not of a
 * text set since.
 */
#include "engine/ui/label.hpp"

#include "engine/ui/font.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace rotfang {

namespace {

/// Decodes UTF-8; a broken sequence reads as U+FFFD.
std::vector<char32_t> Decode(std::string_view text) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // The lead byte's top bits give the length: 110 means 2, 1110 means 3, 11110 means 4. A
        // continuation byte in this place gives 0.
        int length = byte < 0x80 ? 1 : (byte >> 5) == 6 ? 2 : (byte >> 4) == 14 ? 3 : (byte >> 3) == 30 ? 4 : 0;
        // Also catches a sequence cut off by the end of the text. Only one byte is skipped, so
        // decoding picks up again at the next possible lead byte.
        if (length == 0 || i + static_cast<size_t>(length) > text.size()) {
            out.push_back(0xFFFD);
            i++;
            continue;
        }
        // The mask keeps the lead byte's payload, and each further byte adds six bits. E3 81 82
        // gives 3, then 3 * 64 + 1 = 0xC1, then 0xC1 * 64 + 2 = 0x3042.
        char32_t code = length == 1 ? byte : byte & (0x7F >> length);
        for (int k = 1; k < length; k++) {
            code = (code << 6) | (static_cast<unsigned char>(text[i + static_cast<size_t>(k)]) & 0x3F);
        }
        out.push_back(code);
        i += static_cast<size_t>(length);
    }
    return out;
}

// One character in, one byte out. Tag names are plain ASCII, so the '?' put in for anything else
// can't turn foreign text into a known name.
std::string Narrow(std::u32string_view text) {
    std::string out;
    for (const char32_t c : text) {
        out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    }
    return out;
}

/// Stands in the text for an inline picture.
constexpr char32_t ObjectCharacter = 0xFFFC;

int PixelSize(float size, float density) {
    // Never below 1, so that tiny text still asks the font for a real size.
    return std::max(1, static_cast<int>(std::lround(size * density)));
}

}  // namespace

void Label::Describe(Fields<Label>& fields) {
    fields.Inherit<Graphic>();
    fields.Add("text", &Label::_text);
    fields.Add("fontSize", &Label::_fontSize);
    fields.Add("align", &Label::_align);
    fields.Add("verticalAlign", &Label::_verticalAlign);
    fields.Add("wrap", &Label::_wrap);
    fields.Add("richText", &Label::_richText);
    fields.Add("shrinkToFit", &Label::_shrinkToFit);
    fields.Add("minSize", &Label::_minSize);
    fields.Add("maxSize", &Label::_maxSize);
    fields.Add("outlineWidth", &Label::_outlineWidth);
    fields.Add("outlineColor", &Label::_outlineColor);
    fields.Add("shadowOffset", &Label::_shadowOffset);
    fields.Add("lineSpacing", &Label::_lineSpacing);
    fields.Add("visibleCharacters", &Label::_visibleCharacters);
    fields.Add("sprites", &Label::_sprites);
}

void Label::SetText(std::string text) {
    if (text != _text) {
        _text = std::move(text);
        _parsed = false;
        _layoutValid = false;
        // Offsets belong to character indices of the old text, so they go with it.
        _offsets.clear();
    }
}

void Label::Parse() {
    if (_parsed) {
        return;
    }
    _parsed = true;
    _styled.clear();
    _links.clear();
    const std::vector<char32_t> text = Decode(_text);
    const std::u32string_view all(text.data(), text.size());
    // Both stacks start with a base entry that the closing tags never pop, so back() is valid even
    // after a stray closing tag. A size of 1 stands for the label's own size.
    std::vector<Color> colors{Color::White};
    std::vector<float> sizes{1};
    int bold = 0;
    int link = -1;
    for (size_t i = 0; i < all.size(); i++) {
        // A tag that is unknown or has a bad value falls through to the end of the loop, so its
        // '<' and what follows show as ordinary text. So does a '<' with no '>' after it.
        if (all[i] == U'<' && _richText) {
            const size_t close = all.find(U'>', i);
            if (close != std::u32string_view::npos) {
                const std::string tag = Narrow(all.substr(i + 1, close - i - 1));
                bool known = true;
                if (tag.starts_with("color=") || tag.starts_with("#")) {
                    const std::string hex = tag.starts_with("#") ? tag : tag.substr(6);
                    const std::optional<Color> color = Color::FromHex(hex);
                    known = color.has_value();
                    if (known) {
                        colors.push_back(*color);
                    }
                } else if (tag == "/color") {
                    if (colors.size() > 1) {
                        colors.pop_back();
                    }
                } else if (tag == "b") {
                    bold++;
                } else if (tag == "/b") {
                    bold = std::max(0, bold - 1);
                } else if (tag.starts_with("size=")) {
                    float size = 0;
                    std::string value = tag.substr(5);
                    // "+10" and "-4" are points more or less than the label's own size.
                    const bool relative = !value.empty() && (value.front() == '+' || value.front() == '-');
                    const bool smaller = relative && value.front() == '-';
                    if (relative) {
                        // from_chars doesn't accept a leading plus, so the sign is taken off and
                        // applied afterwards.
                        value.erase(0, 1);
                    }
                    const auto parsed = std::from_chars(value.data(), value.data() + value.size(), size);
                    if (relative) {
                        size = _fontSize + (smaller ? -size : size);
                    }
                    // The whole value must be a number. The error check matters for relative
                    // sizes, where a failed parse would still leave the label's own size, which is
                    // above zero.
                    known = parsed.ec == std::errc{} && parsed.ptr == value.data() + value.size() && size > 0;
                    if (known) {
                        // Kept as a factor of the label's size, so shrinking the label shrinks
                        // tagged text along with it. With a font size of 20, "+10" makes 30 and is
                        // stored as 1.5.
                        sizes.push_back(size / std::max(_fontSize, 1e-3f));
                    }
                } else if (tag == "/size") {
                    if (sizes.size() > 1) {
                        sizes.pop_back();
                    }
                } else if (tag.starts_with("link=")) {
                    std::string id = tag.substr(5);
                    if (id.size() >= 2 && id.front() == '"' && id.back() == '"') {
                        id = id.substr(1, id.size() - 2);
                    }
                    // Each opening tag gets its own entry, even for a repeated id. Links don't
                    // nest: a new one replaces the current one, and the closing tag leaves none.
                    _links.push_back(id);
                    link = static_cast<int>(_links.size()) - 1;
                } else if (tag.starts_with("sprite=")) {
                    int index = -1;
                    const std::string value = tag.substr(7);
                    const auto parsed = std::from_chars(value.data(), value.data() + value.size(), index);
                    known = parsed.ec == std::errc{} && index >= 0;
                    if (known) {
                        // The whole tag becomes one character, so a picture counts as one in the
                        // index, the visible count and the offsets.
                        _styled.push_back({ObjectCharacter, colors.back(), sizes.back(), bold > 0, link, index});
                        i = close;
                        continue;
                    }
                } else if (tag == "/link") {
                    link = -1;
                } else {
                    known = false;
                }
                if (known) {
                    i = close;
                    continue;
                }
            }
        }
        _styled.push_back({all[i], colors.back(), sizes.back(), bold > 0, link, -1});
    }
}

int Label::CharacterCount() {
    Parse();
    return static_cast<int>(_styled.size());
}

void Label::SetCharacterOffset(int index, Vec2 offset) {
    if (index < 0) {
        return;
    }
    if (static_cast<size_t>(index) >= _offsets.size()) {
        // Grows only as far as the highest index set; Build takes anything beyond the end as zero.
        // Offsets are added while drawing, so moving a character needs no new layout.
        _offsets.resize(static_cast<size_t>(index) + 1, Vec2(0));
    }
    _offsets[static_cast<size_t>(index)] = offset;
}

Sprite Label::InlineSprite(UiSystem& system, int index, float density) const {
    if (index < 0 || static_cast<size_t>(index) >= _sprites.size()) {
        return {};
    }
    return system.Textures().Load(_sprites[static_cast<size_t>(index)], density);
}

// Changes nothing in the label, so Refresh can try out sizes with it and PreferredSize can measure
// with it. It reads the parsed characters, so Parse must have run. Positions are in the label's
// units with the origin at the top left and y up, which puts the lines at negative y.
Label::Layout Label::LayOut(UiSystem& system, float density, float size, float width) const {
    Font& font = system.GetFont();
    Layout layout;
    struct Line {
        size_t first = 0;
        size_t end = 0;
        float width = 0;
        float height = 0;
        float ascent = 0;
    };
    std::vector<Line> lines;
    std::vector<float> advances(_styled.size(), 0);
    for (size_t i = 0; i < _styled.size(); i++) {
        const Styled& c = _styled[i];
        if (c.sprite >= 0) {
            const Sprite sprite = InlineSprite(system, c.sprite, 1);
            // Pictures are as high as the text size and keep their shape: at size 20, a picture of
            // 64 by 32 takes a width of 40.
            advances[i] = sprite.Valid() ? size * c.size * sprite.size.x / sprite.size.y : 0;
            continue;
        }
        const int pixels = PixelSize(size * c.size, density);
        // Measured at the same rounded pixel size that Build draws with, then brought back to the
        // label's units, so spacing matches the glyphs.
        advances[i] = font.Advance(c.codepoint, pixels, c.bold) / density;
    }
    const auto lineMetrics = [&](Line& line) {
        // Starting from the label's size gives an empty line its height and keeps a line of small
        // text from closing up.
        float biggest = size;
        for (size_t i = line.first; i < line.end; i++) {
            biggest = std::max(biggest, size * _styled[i].size);
        }
        const int pixels = PixelSize(biggest, density);
        line.height = font.LineHeight(pixels) / density * _lineSpacing;
        line.ascent = font.Ascent(pixels) / density;
    };

    // Greedy wrapping: a line breaks at its last space once the next word would overrun the width.
    size_t start = 0;
    // The `<=` lets an empty text make one empty line, and a newline at the very end make an empty
    // last line.
    while (start <= _styled.size()) {
        Line line{start, start, 0, 0, 0};
        float pen = 0;
        size_t lastSpace = std::string::npos;
        size_t i = start;
        for (; i < _styled.size(); i++) {
            const char32_t code = _styled[i].codepoint;
            if (code == U'\n') {
                break;
            }
            // Spaces may hang over the edge, and the first character of a line is always taken, so
            // each line moves on. With a width of 50 and 10 for each character, "abc def" reaches
            // 50 after the d; the e would make 60, so the line ends at the space and "def" starts
            // the next one.
            if (_wrap && pen + advances[i] > width + 1e-3f && code != U' ' && i > start) {
                if (lastSpace != std::string::npos) {
                    i = lastSpace;
                } else {
                    layout.fits = false;  // a word longer than the line
                }
                break;
            }
            if (code == U' ') {
                lastSpace = i;
            }
            pen += advances[i];
        }
        line.end = i;
        // Trailing spaces take no room.
        size_t visibleEnd = line.end;
        // Only the width used for alignment and extent is trimmed; the spaces themselves stay in
        // the list.
        while (visibleEnd > line.first && _styled[visibleEnd - 1].codepoint == U' ') {
            visibleEnd--;
        }
        for (size_t k = line.first; k < visibleEnd; k++) {
            line.width += advances[k];
        }
        lineMetrics(line);
        lines.push_back(line);
        if (i >= _styled.size()) {
            break;
        }
        start = i + 1;  // past the newline or the breaking space
    }

    float top = 0;
    for (const Line& line : lines) {
        layout.extent.x = std::max(layout.extent.x, line.width);
        // Wrapped lines were checked while breaking; without wrapping this is the only test of the
        // width.
        if (!_wrap && line.width > width + 1e-3f) {
            layout.fits = false;
        }
        float pen = 0;
        const float baseline = top - line.ascent;
        for (size_t i = line.first; i < line.end; i++) {
            const Styled& c = _styled[i];
            layout.characters.push_back({c.codepoint,
                                         {pen, baseline},
                                         advances[i],
                                         size * c.size,
                                         top,
                                         top - line.height,
                                         c.color,
                                         c.bold,
                                         c.link,
                                         c.sprite});
            pen += advances[i];
        }
        // The newline or breaking space stays in the list, so that character indices follow the text.
        if (line.end < _styled.size()) {
            const Styled& c = _styled[line.end];
            layout.characters.push_back(
                {c.codepoint, {pen, baseline}, 0, size * c.size, top, top - line.height, c.color, c.bold, c.link, -1});
        }
        top -= line.height;
    }
    layout.extent.y = -top;
    // Align each line in the width, and the block in the label (positions from the top-left, y up).
    size_t index = 0;
    for (const Line& line : lines) {
        const float free = width - line.width;
        const float shift = _align == TextAlign::Left ? 0 : _align == TextAlign::Center ? free / 2 : free;
        // Counts the separator added after the line as well, so that the index stays in step with
        // the character list.
        const size_t count = line.end - line.first + (line.end < _styled.size() ? 1 : 0);
        for (size_t k = 0; k < count; k++) {
            layout.characters[index + k].pen.x += shift;
        }
        index += count;
    }
    return layout;
}

void Label::Refresh(UiSystem& system, float density) {
    Parse();
    // Set even when the layout is reused, since WarmGlyphs takes its font from here.
    _lastSystem = &system;
    const Rect rect = GetComponent<RectTransform>() != nullptr ? GetComponent<RectTransform>()->LocalRect() : Rect{};
    // The sign of the font size carries the shrink flag, so switching shrinking on or off makes a
    // different key without a field of its own.
    const Key key{{rect.width, rect.height}, {rect.x, rect.y}, density, _shrinkToFit ? -_fontSize : _fontSize};
    if (_layoutValid && key == _key) {
        return;
    }
    _key = key;
    _layoutValid = true;
    float size = _fontSize;
    if (_shrinkToFit) {
        // The largest size, in steps of a quarter unit, at which the text fits both ways.
        const auto fits = [&](float s) {
            const Layout trial = LayOut(system, density, s, rect.width);
            return trial.fits && trial.extent.y <= rect.height + 1e-3f && trial.extent.x <= rect.width + 1e-3f;
        };
        // Sorted, so that limits given the wrong way round still make a range.
        float low = std::min(_minSize, _maxSize);
        float high = std::max(_minSize, _maxSize);
        if (fits(high)) {
            size = high;
        } else {
            // Halves the range until it is at most a quarter unit wide: from 10 to 40 takes seven
            // trial layouts and leaves about 0.23. `low` is the last size that fitted, or the
            // minimum, which isn't tried itself; text too long even for that is shown at the
            // minimum.
            while (high - low > 0.25f) {
                const float middle = (low + high) / 2;
                (fits(middle) ? low : high) = middle;
            }
            size = low;
        }
    }
    _shownSize = size;
    _layout = LayOut(system, density, size, rect.width);
    // Negative when the text is higher than the label; middle alignment then lets it stick out
    // equally above and below.
    const float free = rect.height - _layout.extent.y;
    const float drop = _verticalAlign == TextVerticalAlign::Top      ? 0
                       : _verticalAlign == TextVerticalAlign::Middle ? free / 2
                                                                     : free;
    for (LaidCharacter& c : _layout.characters) {
        // Moves from the layout's top-left origin into the label's rectangle. For a rectangle from
        // y -50 with height 100 and text 40 high in the middle, 60 is free, the drop is 30 and the
        // first line's top lands at 20.
        const Vec2 shift{rect.x, rect.y + rect.height - drop};
        c.pen += shift;
        c.lineTop += shift.y;
        c.lineBottom += shift.y;
    }
}

float Label::ShownSize() {
    return _shownSize;
}

const std::vector<LaidCharacter>& Label::Characters() {
    return _layout.characters;
}

const std::vector<std::string>& Label::Links() {
    Parse();
    return _links;
}

std::optional<std::string> Label::LinkAt(Vec2 canvasPoint) {
    const RectTransform* rect = GetComponent<RectTransform>();
    if (rect == nullptr) {
        return std::nullopt;
    }
    const Vec2 local = rect->FromCanvas(canvasPoint);
    for (const LaidCharacter& c : _layout.characters) {
        // The right and bottom edges are left out, so a point on the border between two characters
        // or two lines belongs to one of them only. The whole line height counts, not just the
        // glyph.
        if (c.link >= 0 && local.x >= c.pen.x && local.x < c.pen.x + c.advance && local.y <= c.lineTop &&
            local.y > c.lineBottom) {
            return _links[static_cast<size_t>(c.link)];
        }
    }
    return std::nullopt;
}

std::optional<Vec2> Label::PreferredSize(UiSystem& system, float width) {
    Parse();
    const bool wrap = _wrap;
    const float size = _shrinkToFit ? _maxSize : _fontSize;
    // A width of 1e9 stands for no limit. Alignment then shifts the characters far away, but only
    // the extent is read here.
    const Layout layout = LayOut(system, system.LayoutDensity(), size, wrap && width > 0 ? width : 1e9f);
    return layout.extent;
}

bool Label::WarmGlyphs(std::string_view characters) {
    // The first character that draws a glyph lends its size and weight to the ones being made.
    // Without a valid layout or such a character there is nothing to go by, and the call returns
    // false with nothing made.
    const auto first = std::ranges::find_if(_layout.characters, [](const LaidCharacter& c) {
        return c.sprite < 0 && c.codepoint != U' ' && c.codepoint != U'\n';
    });
    if (_lastSystem == nullptr || !_layoutValid || first == _layout.characters.end()) {
        return false;
    }
    Font& font = _lastSystem->GetFont();
    const int pixels = PixelSize(first->size, _key.density);
    // Rounded as in Build, so that drawing later finds these same glyphs in the font's cache.
    const int outline = static_cast<int>(std::lround(_outlineWidth * _key.density));
    for (const char32_t codepoint : Decode(characters)) {
        font.Get(codepoint, pixels, 0, first->bold);
        if (outline > 0) {
            font.Get(codepoint, pixels, outline, first->bold);
        }
    }
    return true;
}

void Label::Build(const GraphicContext& context) {
    Refresh(*context.system, context.density);
    const Color fill = DrawColor(context.alpha);
    // Tested after the refresh, so a fully faded label still has a current layout for its readers.
    if (fill.a <= 0) {
        return;
    }
    Font& font = context.system->GetFont();
    const RectTransform& rect = *context.rect;
    const int outlinePixels = static_cast<int>(std::lround(_outlineWidth * context.density));
    // A negative count shows everything. Hidden characters were laid out all the same, so
    // revealing more doesn't move those already shown.
    const size_t shown = _visibleCharacters < 0 ? _layout.characters.size()
                                                : std::min(_layout.characters.size(), size_t(_visibleCharacters));
    // One picture from `min` to `max` in the label's space, coloured from top to bottom.
    const auto emit = [&](TextureId texture, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color top, Color bottom) {
        const Vec2 corners[4] = {min, {min.x, max.y}, max, {max.x, min.y}};
        const Vec2 uvs[4] = {uvMin, {uvMin.x, uvMax.y}, uvMax, {uvMax.x, uvMin.y}};
        UiVertex vertices[4];
        for (int k = 0; k < 4; k++) {
            // The warp bends each corner in the label's own space, before the rectangle's
            // transform is applied.
            const Vec2 local = _warp ? _warp(corners[k]) : corners[k];
            // Corners 1 and 2 are the upper two, so a gradient runs down each glyph by itself.
            const Color color = k == 1 || k == 2 ? top : bottom;
            vertices[k] = {context.Place(rect.ToCanvas(local)), uvs[k], {color.r, color.g, color.b, color.a}};
        }
        context.list->Quad(texture, vertices);
    };
    const auto draw = [&](int outline, Vec2 shift, bool isFill, Color color) {
        for (size_t i = 0; i < shown; i++) {
            const LaidCharacter& c = _layout.characters[i];
            if (c.codepoint == U' ' || c.codepoint == U'\n') {
                continue;
            }
            const Vec2 offset = i < _offsets.size() ? _offsets[i] : Vec2(0);
            if (c.sprite >= 0) {
                // Inline pictures carry their own ink; they show once, with the fill.
                const Sprite sprite = InlineSprite(*context.system, c.sprite, context.density);
                if (isFill && sprite.Valid()) {
                    // Starts a fifth of its size below the baseline: at size 20 the picture runs
                    // from 4 below to 16 above.
                    const Vec2 min = c.pen + offset + Vec2(0, -c.size * 0.2f);
                    const Color white = Color::White.WithAlpha(color.a);
                    emit(sprite.texture, min, min + Vec2(c.advance, c.size), sprite.uvMin, sprite.uvMax, white, white);
                }
                continue;
            }
            const Glyph& glyph = font.Get(c.codepoint, PixelSize(c.size, context.density), outline, c.bold);
            if (glyph.size.x <= 0) {
                continue;
            }
            const Vec2 min = c.pen + offset + shift + glyph.offset / context.density;
            const Vec2 max = min + glyph.size / context.density;
            if (!isFill) {
                emit(glyph.texture, min, max, glyph.uvMin, glyph.uvMax, color, color);
                continue;
            }
            Color tint = c.color * color;
            tint.a = color.a * c.color.a;
            const Color top = _gradient ? tint * _gradient->first : tint;
            const Color bottom = _gradient ? tint * _gradient->second : tint;
            emit(glyph.texture, min, max, glyph.uvMin, glyph.uvMax, top, bottom);
        }
    };
    // Each pass covers the whole text before the next begins: shadow, ink, then fill. Drawn letter
    // by letter, one letter's outline would cover the fill of its neighbour. The shadow is the
    // outline shape moved down, so a label without an outline has none.
    if (outlinePixels > 0) {
        Color ink = _outlineColor;
        // The ink fades together with the fill.
        ink.a *= fill.a;
        if (_shadowOffset > 0) {
            draw(outlinePixels, {0, -_shadowOffset}, false, ink);
        }
        draw(outlinePixels, {0, 0}, false, ink);
    }
    draw(0, {0, 0}, true, fill);
}

}  // namespace rotfang
