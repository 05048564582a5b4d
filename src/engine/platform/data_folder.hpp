#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace rotfang {

/// The folder where this install keeps its settings, logs and records. Opening it makes sure it exists and
/// can be written, and locks it for this process, so that a second copy of the game on the same folder is
/// refused instead of writing over the first one's files. The lock lasts as long as the object.
class DataFolder {
public:
    /// The folder to use: `given` (from the command line) when there is one, else "rotfang" in
    /// `xdgDataHome`, else ".local/share/rotfang" in `home`. Relative XDG paths are ignored, as the XDG rules
    /// ask. Throws StorageError when neither is known.
    static std::filesystem::path Resolve(const std::optional<std::filesystem::path>& given,
                                         std::string_view xdgDataHome, std::string_view home);

    /// Resolves the folder from `given` and the environment, then opens it. Throws StorageError.
    static DataFolder Open(const std::optional<std::filesystem::path>& given);

    /// Creates `folder` if needed, checks that it can be written and locks it. Throws StorageError.
    explicit DataFolder(std::filesystem::path folder);
    ~DataFolder();

    DataFolder(DataFolder&& other) noexcept;
    DataFolder& operator=(DataFolder&& other) noexcept;
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
    int _lockFile = -1;
};

}  // namespace rotfang
