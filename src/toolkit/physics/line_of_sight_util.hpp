#pragma once

#include <functional>
#include <utility>

namespace rotfang {

/// Which cells of a square grid are seen from one cell within a radius: a shadow-casting sweep of the
/// eight octants around the viewer, column by column, on integer directions only.
class LineOfSightUtil {
public:
    /// A direction from the viewer's cell centre in half-cell units: (2x + 1, 2y + 1) is the corner
    /// between cells.
    struct DirectionVector {
        int X = 0;
        int Y = 0;
    };

    /// The directions still visible in the column `X` cells away from the viewer.
    struct ColumnPortion {
        int X = 0;
        DirectionVector BottomVector;
        DirectionVector TopVector;
    };

    using OpacityTest = std::function<bool(int, int)>;
    using CellCallback = std::function<void(int, int)>;

    /// Calls `setFoV` for every cell seen from (x, y), in absolute cell coordinates; `isOpaque` says which
    /// cells block sight. Cells on the borders between octants (and the viewer's own, once per octant)
    /// are reported more than once.
    static void ComputeFieldOfViewWithShadowCasting(int x, int y, int radius, const OpacityTest& isOpaque,
                                                    const CellCallback& setFoV);

    /// Wraps a cell callback so that a cell relative to the viewer reaches `f` moved by (x, y).
    template <typename F>
    static auto TranslateOrigin(F f, int x, int y) {
        return [f = std::move(f), x, y](int a, int b) { return f(a + x, b + y); };
    }

    /// Wraps a cell callback so that the coordinates of octant 0 reach `f` mapped into that octant.
    template <typename F>
    static auto TranslateOctant(F f, int octant) {
        return [f = std::move(f), octant](int x, int y) {
            switch (octant) {
                default:
                case 0:
                    return f(x, y);
                case 1:
                    return f(y, x);
                case 2:
                    return f(-y, x);
                case 3:
                    return f(-x, y);
                case 4:
                    return f(-x, -y);
                case 5:
                    return f(-y, -x);
                case 6:
                    return f(y, -x);
                case 7:
                    return f(x, -y);
            }
        };
    }

    /// (2x - 1)² + (2y - 1)² ≤ 4 × length².
    static bool IsInRadius(int x, int y, int length);

private:
    static void ComputeFieldOfViewInOctantZero(const OpacityTest& isOpaque, const CellCallback& setFoV, int radius);
};

}  // namespace rotfang
