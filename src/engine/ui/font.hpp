#pragma once

#include "engine/ui/texture_cache.hpp"

#include <filesystem>
#include <memory>
#include <unordered_map>

namespace rotfang {

/// One glyph as rasterised at one pixel size: where its picture lies in an atlas, and how it sits on the
/// baseline, in pixels (y up).
struct Glyph {
    TextureId texture = 0;
    Vec2 uvMin{0};
    Vec2 uvMax{0};
    Vec2 offset{0};  ///< From the pen on the baseline to the picture's lower-left corner.
    Vec2 size{0};
    float advance = 0;
};

/// A typeface read with FreeType, whose glyphs are rasterised on demand into shared atlases: a glyph's fill,
/// and for outlined text its ink outline, made with a stroker, as separate white shapes that the label tints.
class Font {
public:
    /// Throws when the file can't be read as a typeface.
    Font(const std::filesystem::path& file, TextureCache& textures);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// The interface's face, M PLUS 1 Black, from the system's fonts.
    static std::filesystem::path DefaultFile();

    /// `outline` 0 gives the fill; above 0, the outline of that width in pixels.
    const Glyph& Get(char32_t codepoint, int pixelSize, int outline, bool bold);
    /// How far the pen moves past a glyph, in pixels, without rasterising it.
    float Advance(char32_t codepoint, int pixelSize, bool bold);
    /// Line metrics at a pixel size.
    float Ascent(int pixelSize);
    float LineHeight(int pixelSize);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace rotfang
