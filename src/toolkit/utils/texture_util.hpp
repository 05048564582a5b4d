#pragma once

#include "engine/core/math.hpp"
#include "engine/ui/texture_cache.hpp"

#include <filesystem>
#include <optional>

namespace rotfang {

/// Pictures from files outside the assets, for tools and tests.
class TextureUtil {
public:
    /// The picture in a file; none when there is no such file, or (with the reason logged) when it is no
    /// picture.
    static std::optional<CpuImage> LoadTextureFromLocalPath(const std::filesystem::path& filePath);
};

class Texture2DExtensions {
public:
    /// A sprite over the whole picture, which the interface's textures then own.
    static Sprite ToSprite(TextureCache& textures, CpuImage texture);
    /// The smallest rectangle of pixels, in pixels from the top left, that holds every pixel with some
    /// alpha; none for a picture that is clear all over.
    static std::optional<Rect> GetNonTransparentRect(const CpuImage& texture);
};

}  // namespace rotfang
