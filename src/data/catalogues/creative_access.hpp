#pragma once

#include "data/catalogues/rarity_type.hpp"
#include "data/sound/audio_clip_fx_pack.hpp"
#include "engine/content/loaded_check.hpp"
#include "engine/scene/template.hpp"

#include <map>
#include <optional>
#include <string>

namespace rotfang {

/// The art that the interface draws by rarity, in one place: the ink of each rarity's names, the tint of a
/// stopped reel's picture, the glow behind a rare thing, the backdrop of its card, the shine of what is
/// ready to take, and the click of every button. Loaded from "Creative".
///
/// An interface material is a tint: a label is inked with it, an image is multiplied by it.
class CreativeAccess final : public Object, public LoadedCheck {
public:
    static constexpr const char* AssetPath = "Creative";

    static void Describe(Fields<CreativeAccess>& fields);
    /// The registry, as the loader holds it.
    static CreativeAccess& Instance();

    const std::map<RarityType, Color>& RarityTextMaterials() const { return _rarityTextMaterials; }
    const std::map<RarityType, Color>& RarityImageMaterials() const { return _rarityImageMaterials; }
    const std::map<RarityType, std::string>& BackgroundByRarity() const { return _backgroundByRarity; }
    /// A tint whose channels may pass 1, so that it lightens.
    Color UiShineMaterial() const;
    const AudioClipFxPack& UiClickAudioPack() const { return _uiClickAudioPack; }

    /// The glow of a rarity; none when the registry has none for it.
    Template* GetGlowFxByRarity(RarityType rarity) const;
    /// The tint of a rarity's pictures; none when the registry has none for it.
    std::optional<Color> GetImageMaterialByRarity(RarityType rarity) const;

    /// The ink of a rarity's names; the load check makes sure every rarity has one.
    Color RarityTextMaterial(RarityType rarity) const;
    /// The card backdrop of a rarity; the load check makes sure every rarity has one.
    const std::string& Background(RarityType rarity) const;

    void CheckLoaded(const Node& document) const override;

private:
    std::map<RarityType, Color> _rarityTextMaterials;
    std::map<RarityType, Color> _rarityImageMaterials;
    std::map<RarityType, AssetRef<Template>> _rarityGlowFx;
    std::map<RarityType, std::string> _backgroundByRarity;
    Vec4 _uiShineMaterial{1};
    AudioClipFxPack _uiClickAudioPack;
};

}  // namespace rotfang
