/*
 * Draws the card picture of each listed weapon and measures its pixels, then makes sure that
 * drawing left the weapon's own model alone. The fixture sets up a renderer, the asset folder and
 * the game's catalogues. The test goes from a weapon to its picture's name and on to the loaded
 * image, with a triangle count of the weapon's prototype taken before and after.
 */
#include "data/catalogues/item_picture.hpp"

#include "app/game_content.hpp"
#include "data/catalogues/metadata_controller.hpp"
#include "data/catalogues/progression_item_metadata.hpp"
#include "data/economy/game_catalogue.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/template.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

#include <fmt/format.h>

namespace rotfang {
namespace {

/// The shipped weapons, drawn for their cards offscreen.
class ItemPictureTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        App().AddSystem<Renderer>(RendererOptions{.resolution = {270, 480}});
        ContentSystem& content = App().AddSystem<ContentSystem>(FindAssetsFolder("").path);
        RegisterGameTypes(content.Types());
        UseGameCatalogues();
    }

    /// Triangles that the gun in the hand draws.
    static std::size_t HeldTriangles(const WeaponMetadata& weapon) {
        std::size_t triangles = 0;
        const SceneObject& prototype = weapon.Weapon().Get()->Prototype(ContentSystem::Current().Assets());
        for (MeshRenderer* part : prototype.GetComponentsInChildren<MeshRenderer>(true)) {
            triangles += part->Mesh().data.TriangleCount();
        }
        return triangles;
    }
};

TEST_F(ItemPictureTest, EveryGunFillsItsCardWithAChunkyPictureAndKeepsItsHandModel) {
    ASSERT_EQ(MetadataController::Weapons().size(), 14u);
    for (const WeaponMetadata* weapon : MetadataController::Weapons()) {
        SCOPED_TRACE(weapon->DisplayName());
        // Counted before the picture is made, so that the last check can tell whether drawing
        // added parts to the same prototype.
        const std::size_t held = HeldTriangles(*weapon);
        const std::string name = ItemPicture(*weapon);
        ASSERT_EQ(name, fmt::format("Cards/{}", weapon->Id().ToString())) << "not the kind's icon";
        const CpuImage& picture = ui->Textures().Image(ui->Textures().Load(name, 2).texture);

        // The box of what the gun covers, and how much of it is covered.
        int left = picture.width, right = -1, top = picture.height, bottom = -1, covered = 0;
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                // Only pixels more than half opaque count, so a faint edge does not widen the box.
                if (picture.At(x, y)[3] > 128) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                    ++covered;
                }
            }
        }
        // The box starts inside out, with right at -1 and left at the picture's width, so a
        // picture without a covered pixel fails here.
        ASSERT_GE(right, left) << "the picture shows something";
        // Both ends are covered pixels, hence the added 1: columns 10 to 19 are ten wide.
        const float wide = static_cast<float>(right - left + 1) / static_cast<float>(picture.width);
        const float high = static_cast<float>(bottom - top + 1) / static_cast<float>(picture.height);
        // A gun may fill its window in either direction, so the larger share counts.
        EXPECT_GT(std::max(wide, high), 0.78f) << "the gun fills its window";
        EXPECT_GT(high, 0.3f) << "chunky, not a thin side view";
        EXPECT_GT(static_cast<float>(covered) / static_cast<float>(picture.width * picture.height), 0.12f);
        EXPECT_EQ(HeldTriangles(*weapon), held) << "the card's finer parts stay on the card";
    }
}

}  // namespace
}  // namespace rotfang
