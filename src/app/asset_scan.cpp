#include "app/asset_scan.hpp"

#include "engine/content/yaml_reader.hpp"

#include <fmt/format.h>

#include <chrono>

namespace rotfang {

namespace {

std::optional<std::string> Scan(const std::vector<std::filesystem::path>& files) {
    for (const std::filesystem::path& file : files) {
        try {
            // Every asset is a mapping of its fields: a file cut short in its opening comment reads as
            // nothing at all, which is as damaged as a broken one.
            const Node document = ReadYamlFile(file);
            if (!document.IsMapping()) {
                return fmt::format("{}: holds no asset (found {})", file.string(), document.KindName());
            }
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
