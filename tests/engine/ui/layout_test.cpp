/*
 * Checks where rects end up once anchors, layout groups, scaling and masks have been applied.
 * Elements are made with the fixture's helpers, then Layout or BuildDrawList runs the pass that
 * places them. Results are read back as CanvasRect, in reference units from the lower left, or
 * from the draw list, whose clip rects are in screen pixels. The expected numbers are worked from
 * a 540 by 960 reference canvas.
 */
#include "engine/ui/layout_group.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace rotfang {
namespace {

class LayoutTest : public test::UiTest {};

TEST_F(LayoutTest, AnchoredRectsAreTheSameInReferenceUnitsAtEveryScreenDensity) {
    // Stretched across the top: 540 - 20 gives a width of 520 from x 10, and a centre 40 below 960
    // with height 80 spans y 880 to 960.
    SceneObject& topBar = Element(*canvasObject, "TopBar", {0, 1}, {1, 1}, {0, -40}, {-20, 80});
    SceneObject& corner = Element(topBar, "Corner", {1, 0.5f}, {1, 0.5f}, {-30, 0}, {44, 44});
    // The anchored position places the pivot. The bar's right edge is at 530, so -30 puts this
    // right edge at 500 and the left at 456; a centred pivot would put the left at 478.
    corner.GetComponent<RectTransform>()->SetPivot({1, 0.5f});
    // Stretched on both axes, so the negative size is taken off the parent's: 40 from the width
    // and 200 from the height, half on either side.
    SceneObject& stretch = Element(*canvasObject, "Body", {0, 0}, {1, 1}, {0, 0}, {-40, -200});

    for (const Vec2 screen : {Vec2(540, 960), Vec2(1080, 1920)}) {
        SCOPED_TRACE(fmt::format("{}x{}", screen.x, screen.y));
        ui->SetScreenPixels(screen);
        ui->Layout();
        EXPECT_FLOAT_EQ(canvas->ScaleFactor(screen), screen.x / 540);
        EXPECT_EQ(topBar.GetComponent<RectTransform>()->CanvasRect(), (Rect{10, 880, 520, 80}));
        EXPECT_EQ(corner.GetComponent<RectTransform>()->CanvasRect(), (Rect{456, 898, 44, 44}));
        EXPECT_EQ(stretch.GetComponent<RectTransform>()->CanvasRect(), (Rect{20, 100, 500, 760}));
    }
}

TEST_F(LayoutTest, AWideScreenMatchedByHeightKeepsTheHeightInReferenceUnits) {
    // A match of 1 scales by height alone: 1080 / 960 = 1.125, which makes the canvas about 1707
    // units wide instead of 540.
    canvas->SetMatch(1);
    ui->SetScreenPixels({1920, 1080});
    ui->Layout();
    EXPECT_FLOAT_EQ(canvas->ScaleFactor({1920, 1080}), 1080.0f / 960);
    EXPECT_FLOAT_EQ(canvasObject->GetComponent<RectTransform>()->CanvasRect().height, 960);
}

TEST_F(LayoutTest, RowsColumnsAndGridsPlaceTheirActiveChildren) {
    SceneObject& row = Element(*canvasObject, "Row", {0, 0}, {0, 0}, {150, 50}, {300, 100});
    auto& rowLayout = row.AddComponent<RowLayout>();
    rowLayout.SetPadding({10, 10, 5, 5});
    rowLayout.SetSpacing(20);
    rowLayout.SetControlChildSize(true, true);
    std::vector<SceneObject*> cells;
    cells.reserve(3);
    for (int i = 0; i < 3; i++) {
        // The row overrides both the centre anchors and the 10 by 10 size, since it controls width
        // and height.
        cells.push_back(&Element(row, fmt::format("Cell{}", i), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10}));
    }
    // Counted as a fourth cell, this would shrink the others to (300 - 20 - 60) / 4 = 55. Being
    // inactive, it takes neither width nor spacing.
    SceneObject& hidden = Element(row, "Hidden", {0, 0}, {0, 0}, {0, 0}, {10, 10});
    hidden.SetActive(false);
    ui->Layout();
    // (300 - 20 padding - 40 spacing) / 3 = 80 wide, 90 high.
    EXPECT_EQ(cells[0]->GetComponent<RectTransform>()->CanvasRect(), (Rect{10, 5, 80, 90}));
    // 10 + 2 * (80 + 20) = 210.
    EXPECT_EQ(cells[2]->GetComponent<RectTransform>()->CanvasRect(), (Rect{210, 5, 80, 90}));

    SceneObject& column = Element(*canvasObject, "Column", {0, 0}, {0, 0}, {100, 500}, {200, 300});
    auto& columnLayout = column.AddComponent<ColumnLayout>();
    columnLayout.SetSpacing(10);
    columnLayout.SetChildAlignment(ChildAlignment::UpperCenter);
    SceneObject& first = Element(column, "First", {0, 0}, {0, 0}, {0, 0}, {100, 40});
    SceneObject& second = Element(column, "Second", {0, 0}, {0, 0}, {0, 0}, {60, 20});
    auto& fitter = column.AddComponent<ContentSizeFitter>();
    // The width stays 200 and the height becomes 40 + 10 + 20. The children have to be placed from
    // the new top at 535; the old height of 300 would put it at 650.
    fitter.SetModes(FitMode::Unconstrained, FitMode::Preferred);
    ui->Layout();
    // The column shrinks to 70 high about its centre at y 500; children from the top, centred.
    EXPECT_EQ(column.GetComponent<RectTransform>()->CanvasRect(), (Rect{0, 465, 200, 70}));
    EXPECT_EQ(first.GetComponent<RectTransform>()->CanvasRect(), (Rect{50, 495, 100, 40}));
    EXPECT_EQ(second.GetComponent<RectTransform>()->CanvasRect(), (Rect{70, 465, 60, 20}));

    SceneObject& grid = Element(*canvasObject, "Grid", {0, 0}, {0, 0}, {270, 300}, {340, 400});
    // With zero as the last argument the column count comes from the width: 3 * 100 + 2 * 20 is
    // exactly 340, so an exact fit has to count as fitting.
    grid.AddComponent<GridLayout>().SetCell({100, 120}, {20, 10}, 0);
    std::vector<SceneObject*> items;
    items.reserve(5);
    for (int i = 0; i < 5; i++) {
        items.push_back(&Element(grid, fmt::format("Item{}", i), {0, 0}, {0, 0}));
    }
    ui->Layout();
    // Three columns fit in 340; the fourth item starts the second row.
    EXPECT_EQ(items[0]->GetComponent<RectTransform>()->CanvasRect(), (Rect{100, 380, 100, 120}));
    EXPECT_EQ(items[2]->GetComponent<RectTransform>()->CanvasRect(), (Rect{340, 380, 100, 120}));
    // One row down is a cell and a gap: 380 - 120 - 10 = 250.
    EXPECT_EQ(items[3]->GetComponent<RectTransform>()->CanvasRect(), (Rect{100, 250, 100, 120}));
}

TEST_F(LayoutTest, GroupsFadeTheirSubtreeAndTransformsScaleAboutThePivot) {
    SceneObject& panel = Element(*canvasObject, "Panel", {0, 0}, {0, 0}, {270, 480}, {200, 100});
    // The panel has no image of its own, so the single quad is the inner box, with alpha 0.8 * 0.5
    // = 0.4.
    panel.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    SceneObject& inner = Box(panel, "Inner", {100, 50}, {100, 50});
    inner.GetComponent<Image>()->SetColor({1, 0, 0, 0.8f});
    panel.GetTransform().SetLocalScale({0.5f, 0.5f, 1});

    const UiDrawList& list = ui->BuildDrawList();
    ASSERT_EQ(list.QuadCount(), 1u);
    EXPECT_FLOAT_EQ(list.Vertices()[0].color.a, 0.4f);
    // Halved about the panel's centre: the inner box is 50 x 25 around (270, 480).
    EXPECT_EQ(inner.GetComponent<RectTransform>()->CanvasRect(), (Rect{245, 467.5f, 50, 25}));
}

TEST_F(LayoutTest, AMaskClipsItsChildrenInTheDrawList) {
    SceneObject& view = Element(*canvasObject, "View", {0, 0}, {0, 0}, {100, 100}, {100, 100});
    view.AddComponent<RectMask>();
    // Three times as wide as the view, so the box reaches past the mask on both sides.
    Box(view, "Inside", {50, 50}, {300, 20});
    ui->SetScreenPixels({1080, 1920});
    const UiDrawList& list = ui->BuildDrawList();
    ASSERT_EQ(list.Commands().size(), 1u);
    EXPECT_TRUE(list.Commands()[0].clipped);
    // The view covers 50 to 150 units on both axes, and this screen has two pixels a unit.
    EXPECT_EQ(list.Commands()[0].clip, (Rect{100, 100, 200, 200}));
}

}  // namespace
}  // namespace rotfang
