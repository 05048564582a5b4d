#pragma once

#include "engine/content/asset_ref.hpp"
#include "engine/content/fields.hpp"
#include "engine/core/math.hpp"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>

namespace rotfang {

/// The game's named colours, which every material reads: `skin`, `rot`, `ink` and the rest, so that a
/// model says `color: rot` and a change of shade is made in one place.
class Palette : public Object {
public:
    static void Describe(Fields<Palette>& fields);

    const std::map<std::string, Color>& Colors() const { return _colors; }
    std::optional<Color> Find(std::string_view name) const;
    void Set(std::string name, Color color) { _colors[std::move(name)] = color; }

private:
    std::map<std::string, Color> _colors;
};

/// A value a material or a property block holds under a name such as "_MainColor".
using MaterialValue = std::variant<float, Color, Vec4, Mat4>;

/// Named values and keywords laid over a renderer's material without copying it, so that many renderers
/// can be tinted through one block, and names that are set everywhere at once (`GlobalProperties`).
class MaterialPropertyBlock {
public:
    void SetFloat(std::string_view name, float value) { Set(name, value); }
    void SetColor(std::string_view name, Color value) { Set(name, value); }
    void SetVector(std::string_view name, Vec4 value) { Set(name, value); }
    void SetMatrix(std::string_view name, const Mat4& value) { Set(name, value); }
    void EnableKeyword(std::string_view keyword) { _keywords[std::string(keyword)] = true; }
    void DisableKeyword(std::string_view keyword) { _keywords[std::string(keyword)] = false; }

    std::optional<float> Float(std::string_view name) const;
    std::optional<Color> GetColor(std::string_view name) const;
    std::optional<Vec4> Vector(std::string_view name) const;
    std::optional<Mat4> Matrix(std::string_view name) const;
    /// Whether the keyword was switched on (true), off (false), or left alone.
    std::optional<bool> Keyword(std::string_view keyword) const;
    bool Has(std::string_view name) const { return _values.contains(Canonical(name)); }
    bool IsEmpty() const { return _values.empty() && _keywords.empty(); }
    /// Whether the block sets that one value and nothing else.
    bool HoldsOnly(std::string_view name) const { return _keywords.empty() && _values.size() == 1 && Has(name); }
    void Clear();

    /// "_BaseColor" is another name for "_MainColor".
    static std::string Canonical(std::string_view name);

private:
    void Set(std::string_view name, MaterialValue value) { _values[Canonical(name)] = value; }

    std::map<std::string, MaterialValue, std::less<>> _values;
    std::map<std::string, bool, std::less<>> _keywords;
};

/// Properties set by name for every material at once, such as a shadow texture's matrix.
class GlobalProperties {
public:
    static MaterialPropertyBlock& Values();
    /// Forgets every global value; the application does it when it ends.
    static void Reset();
};

/// How a material's surface is lit and blended. Authored as a file of its own:
///
///     type: Material
///     color: rot            # a palette name or "#RRGGBB"
///     outline: 0.07         # ink hull width for the renderers that use it
///     unit: true            # the brighter finish and stronger rim of units
class Material : public Object {
public:
    /// The queues of opaque and of blended drawing; lower numbers draw first.
    static constexpr int OpaqueQueue = 2000;
    static constexpr int TransparentQueue = 3000;

    static void Describe(Fields<Material>& fields);

    Material() = default;
    /// A copy of another material, for a renderer's own instance.
    void CopyFrom(const Material& other);

    const std::string& ColorName() const { return _color; }
    void SetColorName(std::string name) { _color = std::move(name); }
    /// The base colour: "_MainColor" when set, else the authored colour; unknown names log once.
    Color MainColor() const;
    /// "_EmissionColor" when set, else the authored emission. It shows only while "_EMISSION" is on.
    Color EmissionColor() const;
    /// A palette name or "#RRGGBB" in this material's palette; black when unknown, logged once per name.
    Color ResolveColor(std::string_view name) const;

    MaterialPropertyBlock& Properties() { return _properties; }
    const MaterialPropertyBlock& Properties() const { return _properties; }
    void SetColor(std::string_view name, Color value) { _properties.SetColor(name, value); }
    void EnableKeyword(std::string_view keyword) { _properties.EnableKeyword(keyword); }
    void DisableKeyword(std::string_view keyword) { _properties.DisableKeyword(keyword); }
    bool IsKeywordEnabled(std::string_view keyword) const;
    /// Whether the shader reads the name ("_MainColor", "_BaseColor", "_EmissionColor").
    static bool HasProperty(std::string_view name);

    int RenderQueue() const { return _queue; }
    void SetRenderQueue(int queue) { _queue = queue; }
    bool Transparent() const { return _transparent; }
    bool Unlit() const { return _unlit; }
    bool Unit() const { return _unit; }
    /// Shows nothing but the sun's shadows falling on it, in its colour and alpha.
    bool ShadowCatcher() const { return _shadowCatcher; }
    void SetShadowCatcher(bool catcher) { _shadowCatcher = catcher; }
    float Outline() const { return _outline; }
    void SetOutline(float width) { _outline = width; }
    float Shininess() const { return _shininess; }
    bool CastsShadow() const { return _castShadow; }

private:
    AssetRef<Palette> _palette;
    std::string _color = "#FFFFFF";
    Color _emission = Color::Black;
    std::vector<std::string> _keywords;
    int _queue = OpaqueQueue;
    bool _transparent = false;
    bool _unlit = false;
    bool _unit = false;
    bool _shadowCatcher = false;
    bool _castShadow = true;
    float _outline = 0;
    float _shininess = 36;
    MaterialPropertyBlock _properties;
    mutable std::set<std::string, std::less<>> _reportedNames;
};

}  // namespace rotfang
