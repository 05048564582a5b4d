/*
 * Walks every asset path of a library and gathers an error for each identifiable asset whose id is
 * empty or already taken, so one run reports them all.
 */
#include "toolkit/assets/identifiable_asset.hpp"

#include <map>

namespace rotfang {

std::vector<ContentError> CheckIdentifiableAssetIds(AssetLibrary& assets) {
    std::vector<ContentError> errors;
    std::map<Guid, std::string> owners;
    for (const std::string& path : assets.AllPaths()) {
        const IdentifiableAsset* asset = nullptr;
        try {
            asset = dynamic_cast<const IdentifiableAsset*>(&assets.LoadObject(path));
        } catch (const ContentError&) {
            continue;  // given by the load check already
        }
        if (asset == nullptr) {
            continue;
        }
        const Mark mark = assets.Document(path).GetMark();
        // Left out of the map, so that several empty ids are not reported as duplicates of each
        // other too.
        if (asset->Id().IsEmpty()) {
            errors.emplace_back(mark,
                                "Detected null ID: give the asset an id of its own, written once and never changed");
            continue;
        }
        // The first path with an id stays its owner: three assets sharing one id give two errors,
        // both naming the first.
        const auto [owner, isNew] = owners.try_emplace(asset->Id(), path);
        if (!isNew) {
            errors.emplace_back(mark,
                                fmt::format("Detected duplicate ID {}, which {} has already: give one of them a new id",
                                            asset->Id().ToString(), owner->second));
        }
    }
    return errors;
}

}  // namespace rotfang
