/*
 * Checks loading a picture from disk, finding the part of it that is not transparent, and turning
 * it into a sprite. The pictures are made in memory, with channel 3 of a pixel as its alpha, and
 * files go into a temporary folder.
 */
#include "toolkit/utils/texture_util.hpp"

#include "tests/support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace rotfang {
namespace {

TEST(TextureUtilTest, APictureFileReadsBackWithItsPixelsAndAMissingOrBrokenOneGivesNothing) {
    TempFolder folder;
    CpuImage picture(3, 2);
    // The last pixel of a picture that is not square, so swapped axes or a flipped row order would
    // show when it is read back.
    picture.At(2, 1)[0] = 200;
    picture.At(2, 1)[3] = 255;
    picture.SavePng(folder.Path() / "dot.png");

    const std::optional<CpuImage> read = TextureUtil::LoadTextureFromLocalPath(folder.Path() / "dot.png");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->width, 3);
    EXPECT_EQ(read->height, 2);
    EXPECT_EQ(read->At(2, 1)[0], 200);
    EXPECT_EQ(read->At(0, 0)[3], 0);

    EXPECT_FALSE(TextureUtil::LoadTextureFromLocalPath(folder.Path() / "none.png").has_value());
    // This file exists but can't be decoded. It gives an empty result, just like the missing one
    // above, and no exception.
    std::ofstream(folder.Path() / "broken.png") << "not a picture";
    EXPECT_FALSE(TextureUtil::LoadTextureFromLocalPath(folder.Path() / "broken.png").has_value());
}

TEST(TextureUtilTest, TheNonTransparentRectangleHoldsEveryPixelWithAlpha) {
    CpuImage picture(8, 6);
    EXPECT_FALSE(Texture2DExtensions::GetNonTransparentRect(picture).has_value());

    // An alpha of 1 out of 255 already counts as visible. Both corner pixels belong to the
    // rectangle, so its width is 5 - 2 + 1 = 4 and its height 4 - 1 + 1 = 4.
    picture.At(2, 1)[3] = 1;
    picture.At(5, 4)[3] = 255;
    const std::optional<Rect> rect = Texture2DExtensions::GetNonTransparentRect(picture);
    ASSERT_TRUE(rect.has_value());
    EXPECT_EQ(rect->x, 2);
    EXPECT_EQ(rect->y, 1);
    EXPECT_EQ(rect->width, 4);
    EXPECT_EQ(rect->height, 4);
}

TEST(TextureUtilTest, ASpriteCoversTheWholePicture) {
    TextureCache textures;
    const Sprite sprite = Texture2DExtensions::ToSprite(textures, CpuImage(16, 8));
    EXPECT_EQ(sprite.size, Vec2(16, 8));
    // The sprite refers to its picture through the cache, so it is looked up in the same cache
    // that made it.
    EXPECT_EQ(textures.Image(sprite.texture).width, 16);
}

}  // namespace
}  // namespace rotfang
