#include "app/asset_scan.hpp"

#include "engine/content/yaml_reader.hpp"

#include <chrono>

namespace rotfang {

namespace {

std::optional<std::string> Scan(const std::vector<std::filesystem::path>& files) {
    for (const std::filesystem::path& file : files) {
        try {
            ReadYamlFile(file);
        } catch (const ContentError& error) {
            return std::string(error.what());
        }
    }
    return std::nullopt;
}

}  // namespace

AssetScan::AssetScan(std::vector<std::filesystem::path> files)
    : _result(std::async(std::launch::async, [files = std::move(files)] { return Scan(files); })) {}

std::optional<std::string> AssetScan::TakeFault() {
    if (!_result.valid() || !Finished()) {
        return std::nullopt;
    }
    return _result.get();
}

bool AssetScan::Finished() const {
    return !_result.valid() || _result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace rotfang
