/*
 * Answers what a material looks like by layers: a value set by name in its property block wins
 * over the authored field, and an authored colour name is then looked up in a palette. Blocks
 * store and read values under one canonical name, so aliases meet in the same entry. The global
 * block is shared by the whole process and is not consulted by the material's own getters here.
 */
#include "engine/render/material.hpp"

#include "engine/content/nearest_name.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/content_system.hpp"

namespace rotfang {

namespace {

constexpr std::string_view MainColorName = "_MainColor";
constexpr std::string_view EmissionColorName = "_EmissionColor";
/// The palette a material reads when it names none.
constexpr std::string_view DefaultPalettePath = "Palette";

// Gives nothing both when the name is absent and when it holds another type: a name set as a float
// and read as a colour comes back empty, with no conversion.
template <typename T>
std::optional<T> Get(const std::map<std::string, MaterialValue, std::less<>>& values, std::string_view name) {
    const auto found = values.find(MaterialPropertyBlock::Canonical(name));
    if (found == values.end()) {
        return std::nullopt;
    }
    if (const T* value = std::get_if<T>(&found->second)) {
        return *value;
    }
    return std::nullopt;
}

// Null when there is no application, no content system or no such asset, or when the asset is of
// another type. The caller borrows the pointer and must not free it.
const Palette* DefaultPalette() {
    if (!Application::Exists()) {
        return nullptr;
    }
    ContentSystem* content = Application::Current().FindSystem<ContentSystem>();
    if (content == nullptr || !content->Assets().Exists(DefaultPalettePath)) {
        return nullptr;
    }
    return dynamic_cast<const Palette*>(&content->Assets().LoadObject(DefaultPalettePath));
}

}  // namespace

void Palette::Describe(Fields<Palette>& fields) {
    fields.Add("colors", &Palette::_colors);
}

std::optional<Color> Palette::Find(std::string_view name) const {
    const auto found = _colors.find(std::string(name));
    if (found == _colors.end()) {
        return std::nullopt;
    }
    return found->second;
}

// Used on writing and on reading, so "_BaseColor" and "_MainColor" share one entry and the later
// write wins.
std::string MaterialPropertyBlock::Canonical(std::string_view name) {
    return name == "_BaseColor" ? std::string(MainColorName) : std::string(name);
}

std::optional<float> MaterialPropertyBlock::Float(std::string_view name) const {
    return Get<float>(_values, name);
}

std::optional<Color> MaterialPropertyBlock::GetColor(std::string_view name) const {
    return Get<Color>(_values, name);
}

std::optional<Vec4> MaterialPropertyBlock::Vector(std::string_view name) const {
    return Get<Vec4>(_values, name);
}

std::optional<Mat4> MaterialPropertyBlock::Matrix(std::string_view name) const {
    return Get<Mat4>(_values, name);
}

// Empty and false differ: empty lets a material fall back on its authored list, false overrules
// it.
std::optional<bool> MaterialPropertyBlock::Keyword(std::string_view keyword) const {
    const auto found = _keywords.find(keyword);
    if (found == _keywords.end()) {
        return std::nullopt;
    }
    return found->second;
}

void MaterialPropertyBlock::Clear() {
    _values.clear();
    _keywords.clear();
}

MaterialPropertyBlock& GlobalProperties::Values() {
    // Made at the first call and handed out by reference, so whatever a caller sets is seen by the
    // rest.
    static MaterialPropertyBlock values;
    return values;
}

void GlobalProperties::Reset() {
    Values().Clear();
}

void Material::Describe(Fields<Material>& fields) {
    fields.Add("palette", &Material::_palette);
    fields.Add("color", &Material::_color);
    fields.Add("emission", &Material::_emission);
    fields.Add("keywords", &Material::_keywords);
    fields.Add("queue", &Material::_queue);
    fields.Add("transparent", &Material::_transparent);
    fields.Add("unlit", &Material::_unlit);
    fields.Add("unit", &Material::_unit);
    fields.Add("shadowCatcher", &Material::_shadowCatcher);
    fields.Add("castShadow", &Material::_castShadow);
    fields.Add("outline", &Material::_outline);
    fields.Add("shininess", &Material::_shininess);
}

// Takes each described field and the property block, so a new field needs a line here as well as
// in Describe. The reported names stay behind: the copy logs an unknown colour once for itself.
void Material::CopyFrom(const Material& other) {
    SetName(other.Name());
    _palette = other._palette;
    _color = other._color;
    _emission = other._emission;
    _keywords = other._keywords;
    _queue = other._queue;
    _transparent = other._transparent;
    _unlit = other._unlit;
    _unit = other._unit;
    _shadowCatcher = other._shadowCatcher;
    _castShadow = other._castShadow;
    _outline = other._outline;
    _shininess = other._shininess;
    _properties = other._properties;
}

// Nothing is cached, so a changed palette shows at the next call. A "#" text that does not parse
// goes on to the palette as a plain name and is reported if it is not found there.
Color Material::ResolveColor(std::string_view name) const {
    if (name.starts_with('#')) {
        if (const std::optional<Color> color = Color::FromHex(name)) {
            return *color;
        }
    }
    // A palette of the material's own replaces the default one entirely; a name missing from it is
    // not sought in the default.
    const Palette* palette = _palette ? _palette.Get() : DefaultPalette();
    if (palette != nullptr) {
        if (const std::optional<Color> color = palette->Find(name)) {
            return *color;
        }
    }
    // The set is mutable so that this const method can remember what it has logged.
    if (!_reportedNames.contains(name)) {
        _reportedNames.emplace(name);
        std::vector<std::string> names;
        if (palette != nullptr) {
            for (const auto& [known, color] : palette->Colors()) {
                names.push_back(known);
            }
        }
        Log::Error("Material '{}' has no colour '{}'{}", Name(), name,
                   palette == nullptr ? " and no palette" : DidYouMean(name, names));
    }
    return Color::Black;
}

Color Material::MainColor() const {
    if (const std::optional<Color> set = _properties.GetColor(MainColorName)) {
        return *set;
    }
    return ResolveColor(_color);
}

Color Material::EmissionColor() const {
    if (const std::optional<Color> set = _properties.GetColor(EmissionColorName)) {
        return *set;
    }
    return _emission;
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    // A keyword switched off in the block stays off even when the authored list has it.
    if (const std::optional<bool> set = _properties.Keyword(keyword)) {
        return *set;
    }
    return std::ranges::find(_keywords, keyword) != _keywords.end();
}

bool Material::HasProperty(std::string_view name) {
    // Other names can be stored in the block and still get false here.
    const std::string canonical = MaterialPropertyBlock::Canonical(name);
    return canonical == MainColorName || canonical == EmissionColorName;
}

}  // namespace rotfang
