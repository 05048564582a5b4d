/*
 * Holds pictures as CPU pixels in a list whose index is the texture id, and decodes picture files
 * into it through SDL_image. `Load` looks among named pictures first, then among sprites already
 * made for that path and density, and only then reads the file and rasterises it. Slots are
 * emptied but not erased, so an id keeps meaning the same slot. Each change raises the texture's
 * version, and edits by rows are logged beside it so that `ChangedRowsSince` can answer with a
 * span instead of the whole picture.
 */
#include "engine/ui/texture_cache.hpp"

#include "engine/core/frame_events.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace rotfang {

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Copies the pixels out, so the caller still owns `source`. ABGR8888 names the packed 32-bit
// value; on a little-endian machine its bytes lie in memory as red, green, blue, alpha, the order
// `CpuImage` keeps.
CpuImage ToImage(SDL_Surface* source) {
    SurfacePtr converted(SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ABGR8888, 0));
    if (!converted) {
        throw std::runtime_error(fmt::format("can't convert a picture: {}", SDL_GetError()));
    }
    CpuImage image(converted->w, converted->h);
    SDL_LockSurface(converted.get());
    // Copied row by row because a surface's pitch may be longer than width * 4 bytes, while
    // `CpuImage` has no padding between rows.
    for (int y = 0; y < image.height; y++) {
        const auto* row =
            static_cast<const std::uint8_t*>(converted->pixels) + static_cast<ptrdiff_t>(y) * converted->pitch;
        std::copy_n(row, static_cast<size_t>(image.width) * 4, image.At(0, y));
    }
    SDL_UnlockSurface(converted.get());
    return image;
}

// Gives an empty pointer when decoding fails, and the caller turns that into an error. A `width`
// of 0 asks for an SVG's natural size; raster pictures ignore both sizes. SDL reads straight from
// `bytes`, so the stream is closed before the function returns.
SurfacePtr LoadSurface(const std::string& bytes, bool svg, int width, int height) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* surface = nullptr;
    if (svg) {
        surface = width > 0 ? IMG_LoadSizedSVG_RW(stream, width, height) : IMG_LoadSVG_RW(stream);
    } else {
        // The 0 leaves the stream open, since the close below serves every branch.
        surface = IMG_Load_RW(stream, 0);
    }
    SDL_RWclose(stream);
    return SurfacePtr(surface);
}

/// Pictures are cached per density in steps of a hundredth.
int DensityKey(float density) {
    // Rounds to the nearest hundredth: 1.5 and 1.504 both give 150 and so share one picture, made
    // at whichever density came first.
    return static_cast<int>(std::lround(density * 100));
}

}  // namespace

// Starts out as transparent black. Casting the width first makes the product a `size_t`, so a
// large picture doesn't overflow `int`.
CpuImage::CpuImage(int width, int height)
    : width(width), height(height), pixels(static_cast<size_t>(width) * height * 4, 0) {}

void CpuImage::SavePng(const std::filesystem::path& file) const {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888));
    if (!surface) {
        throw std::runtime_error(fmt::format("can't make a picture of {}x{}: {}", width, height, SDL_GetError()));
    }
    for (int y = 0; y < height; y++) {
        auto* row = static_cast<std::uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
        std::copy_n(At(0, y), static_cast<size_t>(width) * 4, row);
    }
    if (IMG_SavePNG(surface.get(), file.string().c_str()) != 0) {
        throw std::runtime_error(fmt::format("can't write {}: {}", file.string(), SDL_GetError()));
    }
}

CpuImage CpuImage::Read(const std::filesystem::path& file) {
    SurfacePtr surface(IMG_Load(file.string().c_str()));
    if (!surface) {
        throw std::runtime_error(fmt::format("can't read the picture {}: {}", file.string(), IMG_GetError()));
    }
    return ToImage(surface.get());
}

// Must be the first `Add`, because `White` is the constant id 0 and ids are handed out by
// position.
TextureCache::TextureCache() {
    CpuImage white(1, 1);
    std::fill(white.pixels.begin(), white.pixels.end(), std::uint8_t{255});
    Add(std::move(white));
}

// Growing the list may move its textures, so a reference from `Image` or `MutableImage` must not
// be kept across this call.
TextureId TextureCache::Add(CpuImage image) {
    _textures.push_back(Texture{.image = std::move(image)});
    return static_cast<TextureId>(_textures.size() - 1);
}

// Raising `rowEditsFrom` to the new version turns away holders of earlier ones: going from version
// 4 to 5, a holder of 4 must take the whole picture, while a holder of 5 has nothing to take.
void TextureCache::ChangedWhole(Texture& texture) {
    texture.version++;
    texture.rowEditsFrom = texture.version;
    texture.rowEdits.clear();
}

void TextureCache::Replace(TextureId id, CpuImage image) {
    _textures.at(id).image = std::move(image);
    ChangedWhole(_textures.at(id));
}

// The emptied slot stays, so later ids don't shift and `Count` doesn't fall. Forgetting the
// sprites that point at it makes the next `Load` fill a new slot.
void TextureCache::Remove(TextureId id) {
    if (id == White) {
        throw std::invalid_argument("the plain white picture stays");
    }
    _textures.at(id).image = CpuImage();
    ChangedWhole(_textures.at(id));
    std::erase_if(_sprites, [id](const auto& entry) { return entry.second.texture == id; });
    std::erase_if(_named, [id](const auto& entry) { return entry.second.texture == id; });
}

void TextureCache::Touch(TextureId id) {
    ChangedWhole(_textures.at(id));
}

void TextureCache::Touch(TextureId id, int first, int count) {
    Texture& texture = _textures.at(id);
    texture.version++;
    texture.rowEdits.push_back({texture.version, {first, count}});
    // Dropping the oldest edit moves the earliest answerable version up to it. After 65 row edits
    // from version 1, edit 2 is dropped and edits 3 to 66 stay: a holder of 2 can still be told
    // its rows, a holder of 1 can't.
    if (texture.rowEdits.size() > KeptRowEdits) {
        texture.rowEditsFrom = texture.rowEdits.front().version;
        texture.rowEdits.erase(texture.rowEdits.begin());
    }
}

std::optional<RowSpan> TextureCache::ChangedRowsSince(TextureId id, std::uint64_t version) const {
    const Texture& texture = _textures.at(id);
    if (version < texture.rowEditsFrom || version > texture.version) {
        return std::nullopt;
    }
    // Starting from an inverted span means that no matching edit ends as an empty one. Edits are
    // merged into a single span that also covers the rows between them: rows 2 to 4 and row 10
    // give first 2, count 9.
    int first = texture.image.height;
    int end = 0;
    for (const RowEdit& edit : texture.rowEdits) {
        if (edit.version > version && edit.rows.count > 0) {
            first = std::min(first, edit.rows.first);
            end = std::max(end, edit.rows.first + edit.rows.count);
        }
    }
    first = std::max(first, 0);
    end = std::min(end, texture.image.height);
    return end > first ? RowSpan{first, end - first} : RowSpan{};
}

const CpuImage& TextureCache::Image(TextureId id) const {
    return _textures.at(id).image;
}

// Writing through this reference doesn't raise the version; `Touch` does.
CpuImage& TextureCache::MutableImage(TextureId id) {
    return _textures.at(id).image;
}

std::uint64_t TextureCache::Version(TextureId id) const {
    return _textures.at(id).version;
}

Sprite TextureCache::AddNamed(const std::string& name, CpuImage image, Vec2 size) {
    if (const auto found = _named.find(name); found != _named.end()) {
        // Reusing the texture id lets sprites handed out earlier show the new picture, though
        // those copies keep their old size.
        Replace(found->second.texture, std::move(image));
        found->second.size = size;
        return found->second;
    }
    Sprite sprite;
    sprite.texture = Add(std::move(image));
    sprite.size = size;
    _named.emplace(name, sprite);
    return sprite;
}

Sprite TextureCache::Load(const std::string& path, float density) {
    if (const auto named = _named.find(path); named != _named.end()) {
        return named->second;
    }
    // The key is path and density, such as "Interface/Icons/Gem.svg@150". A PNG asked for at two
    // densities therefore takes two slots with equal pixels.
    const std::string key = fmt::format("{}@{}", path, DensityKey(density));
    if (const auto found = _sprites.find(key); found != _sprites.end()) {
        return found->second;
    }
    const std::filesystem::path file = _root / path;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error(fmt::format("no picture {} (looked for {})", path, file.string()));
    }
    std::stringstream bytes;
    bytes << in.rdbuf();
    const bool svg = file.extension() == ".svg";
    return Rasterise(key, bytes.str(), svg, density);
}

Sprite TextureCache::Rasterise(const std::string& key, const std::string& bytes, bool svg, float density) {
    FrameEvents::Note(FrameEvents::Kind::PictureMade, key);
    SurfacePtr natural = LoadSurface(bytes, svg, 0, 0);
    if (!natural) {
        throw std::runtime_error(fmt::format("can't read the picture {}: {}", key, IMG_GetError()));
    }
    Sprite sprite;
    sprite.size = {static_cast<float>(natural->w), static_cast<float>(natural->h)};
    if (svg && DensityKey(density) != 100) {
        // At least 1, as a width of 0 would make `LoadSurface` fall back to the natural size.
        const int width = std::max(1, static_cast<int>(std::lround(static_cast<float>(natural->w) * density)));
        const int height = std::max(1, static_cast<int>(std::lround(static_cast<float>(natural->h) * density)));
        SurfacePtr sized = LoadSurface(bytes, true, width, height);
        if (!sized) {
            throw std::runtime_error(fmt::format("can't rasterise {}: {}", key, IMG_GetError()));
        }
        sprite.texture = Add(ToImage(sized.get()));
    } else {
        sprite.texture = Add(ToImage(natural.get()));
    }
    _sprites.emplace(key, sprite);
    return sprite;
}

}  // namespace rotfang
