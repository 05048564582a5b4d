/*
 * Builds a GL program from two shader sources and sets its uniforms, remembering what it has
 * looked up and sent. The constructor compiles both stages and links them, throwing PlatformError
 * with the first line of the log if a step fails. Each Set finds its uniform through Location, and
 * those for float and Vec3 skip the GL call when the value has not changed. GL writes uniforms to
 * the program in use, so Use must come before Set.
 */
#include "engine/render/gl_program.hpp"

#include "engine/core/frame_events.hpp"
#include "engine/platform/window.hpp"

#include <GLES3/gl3.h>
#include <glm/gtc/type_ptr.hpp>

#include <fmt/format.h>

namespace rotfang {

namespace {

std::string FirstLine(const std::string& text) {
    const std::size_t end = text.find('\n');
    return end == std::string::npos ? text : text.substr(0, end);
}

GLuint Compile(std::string_view name, GLenum kind, std::string_view source) {
    const GLuint shader = glCreateShader(kind);
    const char* text = source.data();
    const auto length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        std::string log(1024, '\0');
        GLsizei written = 0;
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), &written, log.data());
        // The written length leaves out the closing zero, so this cuts the log to its text alone.
        log.resize(static_cast<std::size_t>(written));
        glDeleteShader(shader);
        throw PlatformError(fmt::format("The {} shader does not compile: {}", name, FirstLine(log)));
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(std::string_view name, std::string_view vertex, std::string_view fragment) {
    FrameEvents::Note(FrameEvents::Kind::ProgramBuilt, name);
    const GLuint vertexShader = Compile(name, GL_VERTEX_SHADER, vertex);
    const GLuint fragmentShader = Compile(name, GL_FRAGMENT_SHADER, fragment);
    _program = glCreateProgram();
    glAttachShader(_program, vertexShader);
    glAttachShader(_program, fragmentShader);
    glLinkProgram(_program);
    // Attached shaders are only marked for deletion here; GL frees them when the program goes.
    glDeleteShader(vertexShader);
    glDeleteShader(fragmentShader);
    GLint linked = GL_FALSE;
    glGetProgramiv(_program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        std::string log(1024, '\0');
        GLsizei written = 0;
        glGetProgramInfoLog(_program, static_cast<GLsizei>(log.size()), &written, log.data());
        log.resize(static_cast<std::size_t>(written));
        glDeleteProgram(_program);
        throw PlatformError(fmt::format("The {} shaders do not link: {}", name, FirstLine(log)));
    }
}

GlProgram::~GlProgram() {
    glDeleteProgram(_program);
}

void GlProgram::Use() const {
    glUseProgram(_program);
}

// The map compares addresses, not text, so a name built in a reused buffer could find another
// uniform's location. A name GL does not know gives -1, which is remembered as well, and GL
// ignores values set there.
int GlProgram::Location(const char* uniform) {
    // Uniform names are literals, so their addresses serve as keys.
    const auto found = _locations.find(uniform);
    if (found != _locations.end()) {
        return found->second;
    }
    const int location = glGetUniformLocation(_program, uniform);
    _locations.emplace(uniform, location);
    return location;
}

void GlProgram::Set(const char* uniform, float value) {
    const int location = Location(uniform);
    // try_emplace leaves an older value in place, so the first call sends because of `added` and
    // later ones only on a change. A value set while another program is in use would be remembered
    // here without reaching this one.
    const auto [known, added] = _floats.try_emplace(location, value);
    if (added || known->second != value) {
        known->second = value;
        glUniform1f(location, value);
    }
}

void GlProgram::Set(const char* uniform, int value) {
    glUniform1i(Location(uniform), value);
}

void GlProgram::Set(const char* uniform, Vec3 value) {
    const int location = Location(uniform);
    const auto [known, added] = _vectors.try_emplace(location, value);
    if (added || known->second != value) {
        known->second = value;
        glUniform3fv(location, 1, glm::value_ptr(value));
    }
}

void GlProgram::Set(const char* uniform, Vec4 value) {
    glUniform4fv(Location(uniform), 1, glm::value_ptr(value));
}

// glm keeps matrices column by column, as GL reads them, so neither matrix overload asks for a
// transpose.
void GlProgram::Set(const char* uniform, const glm::mat3& value) {
    glUniformMatrix3fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(value));
}

void GlProgram::Set(const char* uniform, const Mat4& value) {
    glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(value));
}

// The vertex array and its GL_ARRAY_BUFFER must be bound before this: GL records that buffer with
// the attribute now, not at the draw.
void FloatAttribute(unsigned index, int count, int stride, std::size_t offset) {
    glEnableVertexAttribArray(index);
    // GL takes the offset into the bound buffer in the place of a pointer.
    glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset));  // NOLINT(performance-no-int-to-ptr)
}

}  // namespace rotfang
