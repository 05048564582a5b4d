/*
 * Holds the GLSL sources of the surface, outline, shadow, blob and whole-picture passes, and
 * builds their variants by inserting text after a source's first line. The surface's vertex stage
 * works out the light at each corner and its fragment stage adds shadow, lamps and glow. Vertex
 * sources that call Bend compile only once Bent has supplied it, and their joint-driven branches
 * need Skinned. The helpers can be nested in either order, since each leaves the version line
 * first.
 */
#include "engine/render/shaders.hpp"

namespace rotfang::shaders {

namespace {

// Places at or before the origin's z stay put. With a strength of 0.01, a place 10 beyond it drops
// by 0.01 * 10 * 10 = 1, and one 20 beyond drops by 4.
const std::string_view BendFunction = R"(uniform vec3 uBendOrigin;
uniform float uBendStrength;
// The world curves down past its reference point, more the farther a place lies beyond it.
vec4 Bend(vec4 world) {
    float beyond = max(world.z - uBendOrigin.z, 0.0);
    world.y -= uBendStrength * beyond * beyond;
    return world;
}
)";

/// What every skinned vertex shader reads besides its own inputs.
const std::string_view SkinInputs = R"(// Each corner follows one joint; it carries its part's look: the joint
// and whether it casts a shadow, the albedo in linear light, and the emission in linear light with the ink width.
layout(location = 3) in vec2 aJoint;
layout(location = 4) in vec3 aAlbedo;
layout(location = 5) in vec4 aEmission;
)";

}  // namespace

// The inserted text holds float declarations without a precision, which GLSL ES accepts in a
// vertex shader but not in a fragment shader ahead of its precision line. The SKINNED define must
// stand above the source's own #ifdef lines to take effect.
std::string Skinned(std::string_view source) {
    // GLSL ES 3.00 wants #version on the very first line, so everything goes in behind it. In a
    // source without a line break, find gives npos and npos + 1 wraps to 0, which puts the insert
    // in front of the whole text.
    const std::size_t lineEnd = source.find('\n');
    std::string skinned(source.substr(0, lineEnd + 1));
    skinned += "#define SKINNED\n";
    skinned += SkinInputs;
    // The three arrays share this size. At 32 joints they take 32 * 4 + 32 + 32 = 192 uniform
    // vectors, and GLES 3.0 guarantees a vertex shader only 256, which the shader's other uniforms
    // share; 64 joints would need 384.
    const std::string joints = "[" + std::to_string(MaxJoints) + "];\n";
    skinned += "uniform mat4 uJoints" + joints;
    // A part's colour and glow of this frame where they differ from those it was built with (a hit flash),
    // in linear light, with 1 in w where they apply.
    skinned += "uniform vec4 uJointColors" + joints;
    skinned += "uniform vec4 uJointGlows" + joints;
    skinned += source.substr(lineEnd + 1);
    return skinned;
}

std::string Defined(std::string_view source, std::string_view name) {
    const std::size_t lineEnd = source.find('\n');
    std::string defined(source.substr(0, lineEnd + 1));
    defined += "#define ";
    defined += name;
    defined += "\n";
    defined += source.substr(lineEnd + 1);
    return defined;
}

// Skinned and plain vertex sources both pass through here unchanged but for the insert, so one
// definition of the curve keeps surface, ink hull and blob together on screen.
std::string Bent(std::string_view source) {
    const std::size_t lineEnd = source.find('\n');
    std::string bent(source.substr(0, lineEnd + 1));
    bent += BendFunction;
    bent += source.substr(lineEnd + 1);
    return bent;
}

// Only gl_Position is bent; light and shadow lookups use the unbent world place, matching the
// shadow map, which is drawn unbent too. The depth bias runs from 0.0015 on a face straight
// towards the sun to 0.0045 on one edge-on or turned away. A joint's colour replaces the built-in
// one where its w is 1 and leaves it where w is 0. The rim grows with height from 0.3 of its
// strength at y 0.2 to all of it at 1.2, and surfaces not of a unit get a fifth of it.
const std::string_view SurfaceVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform vec3 uAlbedo;
uniform vec3 uEmission;
uniform float uUnit;
uniform float uUnlit;
uniform float uShininess;
uniform float uSpecular;
uniform vec3 uCameraPosition;
uniform mat4 uView;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
uniform vec3 uRimColor;
uniform float uRimStrength;
out vec3 vWorldPosition;
out vec3 vWorldNormal;
// Where the point lies in the shadow map (0..1 on each axis, already moved towards the sun by the bias).
out vec3 vShadowPosition;
// The light that the sun's shadow leaves alone, the sun's share, and the glow of units, rims and
// emission, in linear light. Faces are flat and
// the view is narrow, so the light hardly changes across a triangle and is worked out at its corners.
out vec3 vShade;
out vec3 vSunlight;
out vec3 vGlow;
out vec3 vAlbedo;
void main() {
#ifdef SKINNED
    int joint = int(aJoint.x);
    mat4 model = uJoints[joint];
    // The inverse transpose up to a factor: the cofactors, turned round where the joint mirrors.
    mat3 m = mat3(model);
    mat3 normalMatrix = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    normalMatrix *= dot(m[0], normalMatrix[0]) < 0.0 ? -1.0 : 1.0;
    vec3 albedo = mix(aAlbedo, uJointColors[joint].rgb, uJointColors[joint].w);
    vec3 emission = mix(aEmission.rgb, uJointGlows[joint].rgb, uJointGlows[joint].w);
#else
    mat4 model = uModel;
    mat3 normalMatrix = uNormalMatrix;
    vec3 albedo = uAlbedo;
    vec3 emission = uEmission;
#endif
    // An unlit surface shows its colour and its glow as they are.
    vAlbedo = uUnlit > 0.5 ? albedo + emission : albedo;
    vec4 world = model * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vec3 n = normalize(normalMatrix * aNormal);
    vWorldNormal = n;
    // The sun's view is orthographic, so w is 1. Faces turned from the sun take a larger bias.
    vec3 shadow = (uShadowMatrix * world).xyz * 0.5 + 0.5;
    vShadowPosition = vec3(shadow.xy, shadow.z - 0.0015 - 0.003 * (1.0 - max(dot(n, uSunDirection), 0.0)));
    gl_Position = uViewProjection * Bend(world);

    vec3 toCamera = normalize(uCameraPosition - world.xyz);
    float sunFacing = max(dot(n, uSunDirection), 0.0);
    vec3 halfway = normalize(uSunDirection + toCamera);
    vec3 specular = uSpecular * (uShininess * 0.5 + 1.0) * pow(max(dot(n, halfway), 0.0), uShininess) * uSunColor;
    vSunlight = (albedo * uSunColor + specular) * sunFacing;
    vec3 shade = albedo * mix(uGroundColor, uSkyColor, 0.5 * n.y + 0.5);
    // A cool rim on the edges turned to the right and up, away from the sun.
    vec3 viewNormal = mat3(uView) * n;
    float edge = 1.0 - max(dot(n, toCamera), 0.0);
    float rim = smoothstep(0.35, 0.8, edge) * smoothstep(0.1, 0.8, dot(viewNormal.xy, vec2(0.9, 0.42)));
    float height = 0.3 + 0.7 * smoothstep(0.2, 1.2, world.y);
    vShade = shade;
    vGlow = uUnit * albedo * 0.16 + (0.2 + 0.8 * uUnit) * uRimStrength * height * uRimColor * rim + emission;
}
)";

// UNLIT wins over SHADOW_CATCHER, and both skip the lit path, so SHADOWS and LAMPS matter only
// without them. A shadow catcher shows only where sunlight is blocked: fully lit gives alpha 0,
// fully shadowed gives uAlpha. Places beside the shadow map count as sunlit. A lamp's w is its
// reach: at distance 2 of a reach of 4, fade is 0.5 and the light is scaled by 0.25. Lamps past
// the fourth are ignored.
const std::string_view SurfaceFragment = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;
const int MaxPointLights = 4;
in vec3 vWorldPosition;
in vec3 vWorldNormal;
in vec3 vShadowPosition;
in vec3 vShade;
in vec3 vSunlight;
in vec3 vGlow;
in vec3 vAlbedo;
// Colours arrive in linear light; the picture leaves in sRGB.
uniform vec3 uAlbedo;
uniform float uAlpha;
uniform int uPointCount;
uniform vec4 uPointPositions[MaxPointLights];
uniform vec3 uPointColors[MaxPointLights];
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;

float Sunlit() {
    vec3 p = vShadowPosition;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0) return 1.0;
    // Receivers beyond the map's far side are shaded by whatever the map holds in front of them. One
    // filtered comparison: the map's linear filter blends the 2x2 texels around it, which softens the edge
    // by a texel at a quarter of the cost of four taps.
    return texture(uShadowMap, vec3(p.xy, min(p.z, 1.0)));
}

void main() {
#if defined(UNLIT)
    fragColor = vec4(pow(vAlbedo, vec3(1.0 / 2.2)), uAlpha);
#elif defined(SHADOW_CATCHER)
    float sunlit = dot(vSunlight, vSunlight) > 0.0 ? Sunlit() : 1.0;
    fragColor = vec4(pow(uAlbedo, vec3(1.0 / 2.2)), (1.0 - sunlit) * uAlpha);
#else
    vec3 n = vWorldNormal;
#ifdef SHADOWS
    // A face turned from the sun has no sunlight to take away, so its lookup changes nothing.
    vec3 color = vShade + vSunlight * Sunlit();
#else
    vec3 color = vShade + vSunlight;
#endif
#ifdef LAMPS
    for (int i = 0; i < MaxPointLights; ++i) {
        if (i >= uPointCount) break;
        vec3 offset = uPointPositions[i].xyz - vWorldPosition;
        float distance = length(offset);
        float fade = clamp(1.0 - distance / uPointPositions[i].w, 0.0, 1.0);
        color += vAlbedo * uPointColors[i] * max(dot(n, offset / max(distance, 1e-4)), 0.0) * fade * fade;
    }
#endif

    // Walls that face sideways darken towards the floor.
    float side = 1.0 - abs(n.y);
    vec3 low = mix(vec3(0.55, 0.52, 0.72), vec3(1.0), smoothstep(0.0, 1.1, abs(vWorldPosition.y)));
    color = color * mix(vec3(1.0), low, side) + vGlow;
    // To sRGB: c^(1/2.2) fitted by square roots, a fraction of the cost of pow in the software renderer
    // and within a level of 255 but in the blackest shades.
    vec3 root = sqrt(max(color, vec3(0.0)));
    vec3 fourth = sqrt(root);
    fragColor = vec4(0.7770869 * root + 0.3287636 * fourth - 0.1052682 * sqrt(fourth), uAlpha);
#endif
}
)";

// Each kind differs only in the defines put before the one shared source, so an edit to that
// source reaches all of them. A new kind needs a case here and in SurfaceKindName, and a higher
// SurfaceKinds in the header.
std::string SurfaceFragmentFor(SurfaceKind kind) {
    switch (kind) {
        case SurfaceKind::Lit:
            return std::string(SurfaceFragment);
        case SurfaceKind::LitShadowed:
            return Defined(SurfaceFragment, "SHADOWS");
        case SurfaceKind::LitLamps:
            return Defined(SurfaceFragment, "LAMPS");
        case SurfaceKind::LitShadowedLamps:
            // The outer call puts LAMPS above SHADOWS; their order makes no difference, as each is
            // tested on its own.
            return Defined(Defined(SurfaceFragment, "SHADOWS"), "LAMPS");
        case SurfaceKind::Unlit:
            return Defined(SurfaceFragment, "UNLIT");
        case SurfaceKind::ShadowCatcher:
            return Defined(SurfaceFragment, "SHADOW_CATCHER");
    }
    // Reached only by a value outside the enumerators, which is then shaded as plain lit.
    return std::string(SurfaceFragment);
}

// The views point at string literals, so they stay valid for the whole run.
std::string_view SurfaceKindName(SurfaceKind kind) {
    switch (kind) {
        case SurfaceKind::Lit:
            return "lit";
        case SurfaceKind::LitShadowed:
            return "lit, shadowed";
        case SurfaceKind::LitLamps:
            return "lit, with lamps";
        case SurfaceKind::LitShadowedLamps:
            return "lit, shadowed, with lamps";
        case SurfaceKind::Unlit:
            return "unlit";
        case SurfaceKind::ShadowCatcher:
            return "shadow catcher";
    }
    return "lit";
}

// The width is added before the model matrix, so a scaled model scales its ink as well. A skinned
// part takes its width from aEmission.a instead of the uniform. The place (2, 2, 2) with w 1 lies
// outside the clip volume, and a triangle with all its corners there is dropped.
const std::string_view OutlineVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec3 aOutlineNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform float uOutlineWidth;
void main() {
#ifdef SKINNED
    mat4 model = uJoints[int(aJoint.x)];
    float width = aEmission.a;
    if (width <= 0.0) {
        // A part without ink: every corner off the picture, so its hull draws nothing.
        gl_Position = vec4(2.0, 2.0, 2.0, 1.0);
        return;
    }
#else
    mat4 model = uModel;
    float width = uOutlineWidth;
#endif
    gl_Position = uViewProjection * Bend(model * vec4(aPosition + aOutlineNormal * width, 1.0));
}
)";

// The colour is written as it comes, with no step from linear light to sRGB as the surface shader
// has.
const std::string_view FlatFragment = R"(#version 300 es
precision mediump float;
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

const std::string_view ShadowVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
void main() {
#ifdef SKINNED
    if (aJoint.y < 0.5) {
        gl_Position = vec4(2.0, 2.0, 2.0, 1.0);
        return;
    }
    mat4 model = uJoints[int(aJoint.x)];
#else
    mat4 model = uModel;
#endif
    gl_Position = uViewProjection * model * vec4(aPosition, 1.0);
}
)";

// Depth is written without any output from here, but a GLES 3.0 program does not link without a
// fragment shader.
const std::string_view ShadowFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// A corner at 0.5 in x or z gives a vPlace of 1, where the fragment shader's fade reaches zero.
const std::string_view BlobVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
out vec2 vPlace;
void main() {
    vPlace = aPosition.xz * 2.0;
    gl_Position = uViewProjection * Bend(uModel * vec4(aPosition, 1.0));
}
)";

// Both slopes meet at 0.67 where r is 0.45, so no ring shows. At r 0.725 the outer one gives
// 0.335, and from r 1 on, as in the corners of a square, the clamp holds it at 0.
const std::string_view BlobFragment = R"(#version 300 es
precision mediump float;
in vec2 vPlace;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
    float r = length(vPlace);
    float a = r < 0.45 ? mix(1.0, 0.67, r / 0.45) : mix(0.67, 0.0, clamp((r - 0.45) / 0.55, 0.0, 1.0));
    fragColor = vec4(uColor.rgb, uColor.a * a);
}
)";

// Needs no vertex buffer, only a draw of three vertices. Ids 0, 1 and 2 give (-1, -1), (3, -1) and
// (-1, 3), so vPlace runs from 0 to 1 across the visible part.
const std::string_view PostVertex = R"(#version 300 es
out vec2 vPlace;
void main() {
    // One triangle that covers the picture.
    vec2 corner = vec2(float((gl_VertexID & 1) << 2), float((gl_VertexID & 2) << 1)) - 1.0;
    vPlace = corner * 0.5 + 0.5;
    gl_Position = vec4(corner, 0.0, 1.0);
}
)";

// At an aberration of 1, red and blue shift by 0.5 * 0.03 = 0.015 of the picture's width at its
// side edges. A smoothness of 0.4 starts the vignette at a reach of 0.6. Smoothness must be above
// 0, since smoothstep is undefined when its two edges are equal.
const std::string_view PostFragment = R"(#version 300 es
precision mediump float;
in vec2 vPlace;
uniform sampler2D uScene;
uniform float uAberration;
uniform vec3 uVignetteColor;
uniform float uVignetteIntensity;
uniform float uVignetteSmoothness;
out vec4 fragColor;
void main() {
    vec2 centred = vPlace - 0.5;
    vec4 scene = texture(uScene, vPlace);
    if (uAberration > 0.0) {
        // Red and blue part from green towards the edges, as through a cheap lens.
        vec2 shift = centred * uAberration * 0.03;
        scene.r = texture(uScene, vPlace + shift).r;
        scene.b = texture(uScene, vPlace - shift).b;
    }
    // 0 in the middle, 1 in the corners, whatever the picture's shape.
    float reach = length(centred) * 1.41421356;
    float edge = smoothstep(1.0 - uVignetteSmoothness, 1.0, reach);
    fragColor = vec4(mix(scene.rgb, uVignetteColor, uVignetteIntensity * edge), 1.0);
}
)";

// Gives the same result as the mix in PostFragment when blended by source alpha and one minus
// source alpha. The falloff is written out in both, so a change to one belongs in the other.
const std::string_view VignetteFragment = R"(#version 300 es
precision mediump float;
in vec2 vPlace;
uniform vec3 uVignetteColor;
uniform float uVignetteIntensity;
uniform float uVignetteSmoothness;
out vec4 fragColor;
void main() {
    float reach = length(vPlace - 0.5) * 1.41421356;
    fragColor = vec4(uVignetteColor, uVignetteIntensity * smoothstep(1.0 - uVignetteSmoothness, 1.0, reach));
}
)";

}  // namespace rotfang::shaders
