#pragma once

#include "engine/core/math.hpp"

#include <cstdint>
#include <span>
#include <vector>

namespace rotfang {

/// The shapes models are assembled from. Sizes are whole extents, centred on the origin, except the
/// wedge, which stands on its base.
enum class Primitive {
    Box,
    RoundedBox,
    Sphere,
    Cylinder,
    Cone,
    Capsule,
    Wedge,
};

/// How a primitive is cut: `segments` around a round shape (0 for its default), the rounding of a
/// rounded box (negative for a fifth of its smallest side), the top of a cylinder as a share of its
/// bottom.
struct PrimitiveShape {
    Primitive primitive = Primitive::Box;
    Vec3 size{1};
    int segments = 0;
    float rounding = -1;
    float topScale = 1;
};

/// Triangles in the memory of the program: a position, a shading normal and an outline normal (the mean of
/// the normals of every corner at that place, so that an inverted hull pushed out along it stays closed).
struct MeshData {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec3> outlineNormals;
    std::vector<std::uint32_t> indices;

    std::size_t TriangleCount() const { return indices.size() / 3; }
    /// Appends another mesh moved by a matrix.
    void Append(const MeshData& other, const Mat4& transform);
    /// Recomputes the outline normals from the positions and normals.
    void ComputeOutlineNormals();
    Bounds GetBounds() const;
};

/// Triangles of many parts, each corner moved by its part's joint and carrying its part's look: the joint
/// and 1 where it casts a shadow (else 0), the albedo, and the emission with the ink width in w.
struct SkinMeshData {
    MeshData mesh;
    std::vector<glm::vec2> joints;
    std::vector<Vec3> albedos;
    std::vector<Vec4> emissions;

    /// Appends a part's triangles, unmoved, with one look for all its corners.
    void Append(const MeshData& part, glm::vec2 joint, Vec3 albedo, Vec4 emission);
};

/// Builds a primitive's triangles, wound counter-clockwise seen from outside.
MeshData BuildPrimitive(const PrimitiveShape& shape);

/// A closed convex solid (a primitive) and the matrix that takes another mesh's places into its own.
struct ConvexCover {
    const MeshData* solid = nullptr;
    Mat4 toSolid{1};
};

/// Whether a place lies inside a closed convex solid, at least `margin` within every face.
bool InsideConvex(const MeshData& solid, Vec3 point, float margin);

/// The mesh without its triangles that lie wholly within one of the covers, their ink hull pushed out by
/// `inkWidth` included: an opaque solid around them hides them and their ink from every side, and takes
/// the sun's light before them. The corners left keep their outline normals, so the ink of what is left
/// stays as it was.
MeshData WithoutCoveredTriangles(const MeshData& mesh, std::span<const ConvexCover> covers, float inkWidth);

/// A mesh on the graphics card.
class GpuMesh {
public:
    explicit GpuMesh(const MeshData& data);
    explicit GpuMesh(const SkinMeshData& data);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void Draw() const;
    /// Draws the same triangles from corners shared wherever they agree in place, outline normal and skin,
    /// for the passes that read nothing else (the shadow map and the ink): a flat-shaded box has 24 corners
    /// for its shading but only 8 places, and each corner costs a run of the vertex shader.
    void DrawShape() const;
    std::size_t TriangleCount() const { return _indexCount / 3; }
    /// The corners the vertex shader runs on each time the mesh is drawn.
    std::size_t VertexCount() const { return _vertexCount; }
    /// The corners of `DrawShape`.
    std::size_t ShapeVertexCount() const { return _shapeVertexCount; }
    const Bounds& GetBounds() const { return _bounds; }

private:
    /// `skin` holds the skin's attributes of each corner, or is null for a mesh of single parts.
    void Upload(const MeshData& data, const void* skin);

    unsigned _vertexArray = 0;
    unsigned _vertexBuffer = 0;
    unsigned _indexBuffer = 0;
    unsigned _shapeVertexArray = 0;
    unsigned _shapeVertexBuffer = 0;
    unsigned _shapeIndexBuffer = 0;
    std::size_t _indexCount = 0;
    std::size_t _vertexCount = 0;
    std::size_t _shapeVertexCount = 0;
    Bounds _bounds;
};

}  // namespace rotfang
