#pragma once

#include "engine/core/math.hpp"
#include "engine/ui/draw_list.hpp"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace rotfang {

/// A picture in memory: rows from the top, four bytes a pixel (red, green, blue, straight alpha).
struct CpuImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    CpuImage() = default;
    CpuImage(int width, int height);
    std::uint8_t* At(int x, int y) { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
    const std::uint8_t* At(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
    /// Writes a PNG; throws with the reason when it can't.
    void SavePng(const std::filesystem::path& file) const;
    /// Reads a PNG or another raster picture; throws with the reason when it can't.
    static CpuImage Read(const std::filesystem::path& file);
};

/// Rows of a picture, `count` of them from `first` (counted from its top row).
struct RowSpan {
    int first = 0;
    int count = 0;
};

/// A picture as the interface places it: a texture, the part of it used, its size in interface units and
/// the borders that stay unstretched when nine-sliced (left, bottom, right, top, in interface units). Texture
/// coordinates count v from the image's first (top) row: `uvMin` is the sprite's lower-left corner.
struct Sprite {
    TextureId texture = 0;
    Vec2 uvMin{0, 1};
    Vec2 uvMax{1, 0};
    Vec2 size{0};
    Vec4 borders{0};

    bool Valid() const { return size.x > 0 && size.y > 0; }
};

/// Owns every picture the interface draws, as CPU images: pictures from files, rasterised for the pixel
/// density they are shown at, and the glyph atlases. The renderer uploads a texture when its version is newer
/// than the one it holds.
class TextureCache {
public:
    TextureCache();

    /// Pictures are found by path under this folder ("Interface/Icons/Gem.svg").
    void SetRoot(std::filesystem::path root) { _root = std::move(root); }
    const std::filesystem::path& Root() const { return _root; }

    /// An SVG or PNG file, at `density` pixels per interface unit (an SVG's units are interface units; a PNG's
    /// pixels are). Throws with the path when the file is missing or unreadable.
    Sprite Load(const std::string& path, float density);
    /// A picture made while the game runs (a model drawn for a card), found by `Load` under its name at any
    /// density; `size` is its size in interface units. A second picture of the same name replaces the first.
    Sprite AddNamed(const std::string& name, CpuImage image, Vec2 size);
    bool HasNamed(const std::string& name) const { return _named.contains(name); }

    TextureId Add(CpuImage image);
    void Replace(TextureId id, CpuImage image);
    /// Lets a picture go: its pixels are dropped (the renderer frees its copy) and loads make it afresh.
    void Remove(TextureId id);
    /// Marks a texture changed after its pixels were edited in place.
    void Touch(TextureId id);
    /// Marks only `count` rows from `first` changed, so that a holder of an earlier version can take those.
    void Touch(TextureId id, int first, int count);
    /// The rows changed since `version` (none when it is the current one), or nothing when the whole picture
    /// must be taken again: it changed whole since, or too many edits ago to be told row by row.
    std::optional<RowSpan> ChangedRowsSince(TextureId id, std::uint64_t version) const;
    const CpuImage& Image(TextureId id) const;
    CpuImage& MutableImage(TextureId id);
    std::uint64_t Version(TextureId id) const;
    size_t Count() const { return _textures.size(); }

    static constexpr TextureId White = 0;

private:
    /// A texture's row edits are told apart for this many versions.
    static constexpr std::size_t KeptRowEdits = 64;

    struct RowEdit {
        std::uint64_t version = 0;
        RowSpan rows;
    };
    struct Texture {
        CpuImage image;
        std::uint64_t version = 1;
        /// The edits by rows from this version on are all in `rowEdits`.
        std::uint64_t rowEditsFrom = 1;
        std::vector<RowEdit> rowEdits;
    };
    static void ChangedWhole(Texture& texture);
    Sprite Rasterise(const std::string& key, const std::string& bytes, bool svg, float density);

    std::filesystem::path _root;
    std::vector<Texture> _textures;
    std::map<std::string, Sprite> _sprites;
    std::map<std::string, Sprite> _named;
};

}  // namespace rotfang
