#pragma once

#include "engine/core/math.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

namespace rotfang {

/// A linked vertex and fragment shader, with its uniforms found by name once.
class GlProgram {
public:
    /// Compiles and links; throws `PlatformError` with the driver's words when it cannot.
    GlProgram(std::string_view name, std::string_view vertex, std::string_view fragment);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const;
    int Location(const char* uniform);

    void Set(const char* uniform, float value);
    void Set(const char* uniform, int value);
    void Set(const char* uniform, Vec3 value);
    void Set(const char* uniform, Vec4 value);
    void Set(const char* uniform, const glm::mat3& value);
    void Set(const char* uniform, const Mat4& value);

private:
    unsigned _program = 0;
    std::unordered_map<const char*, int> _locations;
    /// The values last given, by location: a program keeps its uniforms, and setting one again costs the
    /// driver a check at the next draw.
    std::unordered_map<int, float> _floats;
    std::unordered_map<int, Vec3> _vectors;
};

/// Enables vertex attribute `index` as `count` floats at `offset` bytes into each `stride` bytes of the bound
/// buffer.
void FloatAttribute(unsigned index, int count, int stride, std::size_t offset);

}  // namespace rotfang
