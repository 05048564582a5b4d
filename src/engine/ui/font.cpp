/*
 * Turns characters into pictures in 1024 by 1024 atlases and answers how far each one moves the
 * pen. A request is looked up by a packed key first; on a miss FreeType loads the glyph, emboldens
 * it or strokes its border if asked, and the coverage is copied into an atlas. Measuring takes a
 * shorter path that neither renders nor uses atlas space. Both share one FreeType face that keeps
 * its pixel size between calls, so the size is set before a glyph or a metric is read.
 */
#include "engine/ui/font.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_OUTLINE_H
#include FT_STROKER_H

#include <stdexcept>

namespace rotfang {

namespace {

constexpr int AtlasSize = 1024;
/// Room between glyphs so that bilinear sampling never reads a neighbour.
constexpr int AtlasPadding = 1;

// Packs the request into separate bit ranges: bold in bit 0, outline in bits 1 to 11, pixel size
// in bits 20 to 31 and the code point from bit 32. Keys stay distinct for outlines up to 2047 and
// sizes up to 4095.
std::uint64_t GlyphKey(char32_t codepoint, int pixelSize, int outline, bool bold) {
    return (static_cast<std::uint64_t>(codepoint) << 32) | (static_cast<std::uint64_t>(pixelSize & 0xFFF) << 20) |
           (static_cast<std::uint64_t>(outline & 0x7FF) << 1) | (bold ? 1u : 0u);
}

}  // namespace

struct Font::Impl {
    TextureCache* textures = nullptr;
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    FT_Stroker stroker = nullptr;
    int currentSize = 0;
    std::unordered_map<std::uint64_t, Glyph> glyphs;
    std::unordered_map<std::uint64_t, float> advances;
    TextureId atlas = 0;
    bool hasAtlas = false;
    int shelfX = 0;
    int shelfY = 0;
    int shelfHeight = 0;

    void SetSize(int pixelSize) {
        if (pixelSize != currentSize) {
            FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
            currentSize = pixelSize;
        }
    }

    /// Finds room for a picture of this size, opening a new atlas when the current one is full.
    Vec2i Place(int width, int height) {
        // Pictures fill shelves from left to right, each shelf as tall as its tallest picture.
        // With x at 1000, a picture 30 wide would end at 1031 with its padding, past 1024, so a
        // new shelf starts below.
        if (!hasAtlas || shelfX + width + AtlasPadding > AtlasSize) {
            shelfX = AtlasPadding;
            shelfY += shelfHeight + AtlasPadding;
            shelfHeight = 0;
        }
        // Also taken on the first call, when there is no atlas yet. Glyphs placed earlier keep the
        // id of the atlas they went to.
        if (!hasAtlas || shelfY + height + AtlasPadding > AtlasSize) {
            atlas = textures->Add(CpuImage(AtlasSize, AtlasSize));
            hasAtlas = true;
            shelfX = AtlasPadding;
            shelfY = AtlasPadding;
            shelfHeight = 0;
        }
        const Vec2i at{shelfX, shelfY};
        shelfX += width + AtlasPadding;
        shelfHeight = std::max(shelfHeight, height);
        return at;
    }

    Glyph Render(char32_t codepoint, int pixelSize, int outline, bool bold) {
        SetSize(pixelSize);
        // A character that can't be loaded becomes an empty glyph without advance. Get caches that
        // too, so it isn't tried again.
        if (FT_Load_Char(face, codepoint, FT_LOAD_NO_BITMAP) != 0) {
            return {};
        }
        Glyph result;
        result.advance = static_cast<float>(face->glyph->advance.x) / 64.0f;
        FT_Glyph glyph = nullptr;
        if (bold && face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
            // The em height in 26.6 units over 24: at 48 pixels that is 3072 / 24 = 128, or 2
            // pixels. The advance grows by the same amount to make room for the wider shape.
            const FT_Pos strength = FT_MulFix(face->units_per_EM, face->size->metrics.y_scale) / 24;
            FT_Outline_Embolden(&face->glyph->outline, strength);
            result.advance += static_cast<float>(strength) / 64.0f;
        }
        if (FT_Get_Glyph(face->glyph, &glyph) != 0) {
            return result;
        }
        if (outline > 0 && glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
            // The radius is in 26.6 units, hence the 64. The call below keeps the outside border:
            // a solid shape that reaches past the glyph on every side and lies under the fill.
            FT_Stroker_Set(stroker, static_cast<FT_Fixed>(outline) * 64, FT_STROKER_LINECAP_ROUND,
                           FT_STROKER_LINEJOIN_ROUND, 0);
            FT_Glyph_StrokeBorder(&glyph, stroker, 0, 1);
        }
        if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0) {
            FT_Done_Glyph(glyph);
            return result;
        }
        const auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(glyph);
        const FT_Bitmap& bitmap = bitmapGlyph->bitmap;
        const int width = static_cast<int>(bitmap.width);
        const int height = static_cast<int>(bitmap.rows);
        if (width > 0 && height > 0) {
            const Vec2i at = Place(width, height);
            CpuImage& image = textures->MutableImage(atlas);
            for (int y = 0; y < height; y++) {
                for (int x = 0; x < width; x++) {
                    std::uint8_t* pixel = image.At(at.x + x, at.y + y);
                    pixel[0] = pixel[1] = pixel[2] = 255;
                    pixel[3] = bitmap.buffer[y * bitmap.pitch + x];
                }
            }
            textures->Touch(atlas, at.y, height);
            result.texture = atlas;
            // Atlas rows run from the top; texture coordinates here count from the image's first row.
            result.uvMin = {static_cast<float>(at.x) / AtlasSize, static_cast<float>(at.y + height) / AtlasSize};
            // With y up, uvMin belongs to the lower-left corner: a picture 10 by 20 placed at (1,
            // 1) has v from 21/1024 at its bottom to 1/1024 at its top.
            result.uvMax = {static_cast<float>(at.x + width) / AtlasSize, static_cast<float>(at.y) / AtlasSize};
            result.size = {static_cast<float>(width), static_cast<float>(height)};
            result.offset = {static_cast<float>(bitmapGlyph->left), static_cast<float>(bitmapGlyph->top - height)};
        }
        FT_Done_Glyph(glyph);
        return result;
    }
};

Font::Font(const std::filesystem::path& file, TextureCache& textures) : _impl(std::make_unique<Impl>()) {
    _impl->textures = &textures;
    if (FT_Init_FreeType(&_impl->library) != 0) {
        throw std::runtime_error("can't start FreeType");
    }
    if (FT_New_Face(_impl->library, file.string().c_str(), 0, &_impl->face) != 0) {
        // A destructor doesn't run when its constructor throws, so the library is closed here.
        FT_Done_FreeType(_impl->library);
        throw std::runtime_error(fmt::format("can't read the typeface {}", file.string()));
    }
    FT_Stroker_New(_impl->library, &_impl->stroker);
}

Font::~Font() {
    // The stroker and the face were made from the library, so it goes last.
    FT_Stroker_Done(_impl->stroker);
    FT_Done_Face(_impl->face);
    FT_Done_FreeType(_impl->library);
}

std::filesystem::path Font::DefaultFile() {
    return "/usr/share/fonts/opentype/mplus/Mplus1-Black.otf";
}

const Glyph& Font::Get(char32_t codepoint, int pixelSize, int outline, bool bold) {
    const std::uint64_t key = GlyphKey(codepoint, pixelSize, outline, bold);
    if (const auto found = _impl->glyphs.find(key); found != _impl->glyphs.end()) {
        return found->second;
    }
    // References into an unordered_map survive later insertions, so a caller may hold one glyph
    // while asking for others.
    return _impl->glyphs.emplace(key, _impl->Render(codepoint, pixelSize, outline, bold)).first->second;
}

float Font::Advance(char32_t codepoint, int pixelSize, bool bold) {
    const std::uint64_t key = GlyphKey(codepoint, pixelSize, 0, bold);
    // A fill that has been rendered already knows its advance; only then is the measuring cache
    // asked.
    if (const auto found = _impl->glyphs.find(key); found != _impl->glyphs.end()) {
        return found->second.advance;
    }
    if (const auto found = _impl->advances.find(key); found != _impl->advances.end()) {
        return found->second;
    }
    _impl->SetSize(pixelSize);
    float advance = 0;
    if (FT_Load_Char(_impl->face, codepoint, FT_LOAD_NO_BITMAP) == 0) {
        advance = static_cast<float>(_impl->face->glyph->advance.x) / 64.0f;
        if (bold) {
            // Whole 26.6 units, as the stroke that makes the glyph bold is set.
            const FT_Long widening = FT_MulFix(_impl->face->units_per_EM, _impl->face->size->metrics.y_scale) / 24;
            advance += static_cast<float>(widening) / 64.0f;
        }
    }
    _impl->advances.emplace(key, advance);
    return advance;
}

float Font::Ascent(int pixelSize) {
    _impl->SetSize(pixelSize);
    return static_cast<float>(_impl->face->size->metrics.ascender) / 64.0f;
}

float Font::LineHeight(int pixelSize) {
    _impl->SetSize(pixelSize);
    return static_cast<float>(_impl->face->size->metrics.height) / 64.0f;
}

}  // namespace rotfang
