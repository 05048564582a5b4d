/*
 * Loads the shared interface art and answers lookups by rarity. Lookups fall into two groups: glow
 * and image tint are optional and report absence to the caller, while text ink and backdrop are
 * expected for every rarity. The load check upholds the second group, so its list of rarities and
 * those lookups have to stay in step.
 */
#include "data/catalogues/creative_access.hpp"

#include "data/catalogues/registry_entry.hpp"
#include "engine/content/content_error.hpp"
#include "engine/core/enum_names.hpp"
#include "engine/scene/content_system.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace rotfang {

namespace {

/// A content error at the dictionary that lacks a rarity, or at the top when the file has none.
ContentError MissingRarity(const Node& document, const char* field, RarityType rarity) {
    return FieldError(document, field, fmt::format("{} needs an entry for rarity {}", field, EnumName(rarity)));
}

}  // namespace

void CreativeAccess::Describe(Fields<CreativeAccess>& fields) {
    fields.Required("rarityTextMaterials", &CreativeAccess::_rarityTextMaterials);
    fields.Add("rarityImageMaterials", &CreativeAccess::_rarityImageMaterials);
    fields.Add("rarityGlowFx", &CreativeAccess::_rarityGlowFx);
    fields.Required("backgroundByRarity", &CreativeAccess::_backgroundByRarity);
    fields.Add("uiShineMaterial", &CreativeAccess::_uiShineMaterial);
    fields.Required("uiClickAudioPack", &CreativeAccess::_uiClickAudioPack);
}

CreativeAccess& CreativeAccess::Instance() {
    return ContentSystem::Current().Load<CreativeAccess>(AssetPath);
}

Color CreativeAccess::UiShineMaterial() const {
    return {_uiShineMaterial.x, _uiShineMaterial.y, _uiShineMaterial.z, _uiShineMaterial.w};
}

// Null is an ordinary answer here, so a caller must be ready to draw without a glow; the load
// check does not look at this map.
Template* CreativeAccess::GetGlowFxByRarity(RarityType rarity) const {
    const auto found = _rarityGlowFx.find(rarity);
    return found == _rarityGlowFx.end() ? nullptr : found->second.Get();
}

std::optional<Color> CreativeAccess::GetImageMaterialByRarity(RarityType rarity) const {
    const auto found = _rarityImageMaterials.find(rarity);
    if (found == _rarityImageMaterials.end()) {
        return std::nullopt;
    }
    return found->second;
}

// Returns a plain color with no way to say "none", relying on `CheckLoaded` having found an entry
// for each rarity in `AllRarities`.
Color CreativeAccess::RarityTextMaterial(RarityType rarity) const {
    return RegistryEntry(_rarityTextMaterials, rarity, "text material of rarity");
}

const std::string& CreativeAccess::Background(RarityType rarity) const {
    return RegistryEntry(_backgroundByRarity, rarity, "background of rarity");
}

// A required field may still hold an incomplete dictionary, hence the walk through every rarity.
// The first gap found throws, the ink being tested before the backdrop of the same rarity.
void CreativeAccess::CheckLoaded(const Node& document) const {
    for (const RarityType rarity : AllRarities) {
        if (!_rarityTextMaterials.contains(rarity)) {
            throw MissingRarity(document, "rarityTextMaterials", rarity);
        }
        const auto background = _backgroundByRarity.find(rarity);
        // An entry with an empty path counts as missing, because `Background` would otherwise hand
        // out a path that names no picture.
        if (background == _backgroundByRarity.end() || background->second.empty()) {
            throw MissingRarity(document, "backgroundByRarity", rarity);
        }
    }
    if (!_uiClickAudioPack.HasClips()) {
        throw FieldError(document, "uiClickAudioPack", "uiClickAudioPack needs a clip: every button clicks with it");
    }
}

}  // namespace rotfang
