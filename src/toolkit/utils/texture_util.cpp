/*
 * Reads pictures from disk, measures their visible part and turns them into sprites. Any measuring
 * of a picture belongs before the sprite is made if the picture is moved into it.
 */
#include "toolkit/utils/texture_util.hpp"

#include "engine/core/log.hpp"

#include <stdexcept>

namespace rotfang {

std::optional<CpuImage> TextureUtil::LoadTextureFromLocalPath(const std::filesystem::path& filePath) {
    std::error_code error;
    // With the error code overload, a path that cannot be examined counts as no file instead of
    // throwing.
    if (!std::filesystem::is_regular_file(filePath, error)) {
        return std::nullopt;
    }
    try {
        return CpuImage::Read(filePath);
    } catch (const std::runtime_error& failure) {
        Log::Error("{}", failure.what());
        return std::nullopt;
    }
}

Sprite Texture2DExtensions::ToSprite(TextureCache& textures, CpuImage texture) {
    Sprite sprite;
    // The size is read before the next line moves the picture away.
    sprite.size = {static_cast<float>(texture.width), static_cast<float>(texture.height)};
    sprite.texture = textures.Add(std::move(texture));
    return sprite;
}

std::optional<Rect> Texture2DExtensions::GetNonTransparentRect(const CpuImage& texture) {
    // The bounds start inside out, so the first visible pixel sets all four, and maxX stays -1
    // when there is none.
    int minX = texture.width;
    int minY = texture.height;
    int maxX = -1;
    int maxY = -1;
    for (int y = 0; y < texture.height; ++y) {
        for (int x = 0; x < texture.width; ++x) {
            if (texture.At(x, y)[3] > 0) {
                minX = std::min(minX, x);
                minY = std::min(minY, y);
                maxX = std::max(maxX, x);
                maxY = std::max(maxY, y);
            }
        }
    }
    if (maxX < 0) {
        return std::nullopt;
    }
    // Both edges are inclusive, hence the + 1: columns 2 to 5 are 4 wide.
    return Rect{static_cast<float>(minX), static_cast<float>(minY), static_cast<float>(maxX - minX + 1),
                static_cast<float>(maxY - minY + 1)};
}

}  // namespace rotfang
