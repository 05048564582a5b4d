#include "engine/content/content_check.hpp"

#include <set>

namespace rotfang {

std::vector<ContentError> CheckAssets(AssetLibrary& assets) {
    std::vector<ContentError> errors;
    // An asset that names a faulty one fails with the same error; it is reported once.
    std::set<std::string> seen;
    for (const std::string& path : assets.AllPaths()) {
        try {
            assets.LoadObject(path);
        } catch (const ContentError& error) {
            if (seen.insert(error.what()).second) {
                errors.push_back(error);
            }
        }
    }
    return errors;
}

}  // namespace rotfang
