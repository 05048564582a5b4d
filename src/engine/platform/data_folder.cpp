/*
 * Picks the folder for the game's files, makes it usable and holds an exclusive lock on it through
 * an open file descriptor. Opening resolves a path from the argument or the environment, then
 * creates, probes and locks in that order, and a failure in one of these steps throws
 * StorageError. The descriptor alone marks ownership: -1 means that there is no lock to release.
 */
#include "engine/platform/data_folder.hpp"

#include "engine/platform/storage_error.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <utility>

namespace rotfang {

namespace {

constexpr std::string_view FolderName = "rotfang";
constexpr std::string_view LockFileName = "rotfang.lock";

std::string ErrnoText(int error) {
    return std::strerror(error);
}

// An unset variable reads the same as an empty one. The view points into the environment itself,
// so it holds only until that variable is changed.
std::string_view Environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string_view{} : std::string_view{value};
}

void CreateFolder(const std::filesystem::path& folder) {
    std::error_code error;
    if (std::filesystem::exists(folder, error) && !std::filesystem::is_directory(folder, error)) {
        throw StorageError(fmt::format("The data folder {} is not a folder", folder.string()));
    }
    std::filesystem::create_directories(folder, error);
    if (error) {
        throw StorageError(fmt::format("Cannot create the data folder {}: {}", folder.string(), error.message()));
    }
}

// Asking for permission bits is not enough: they do not bind root, and say nothing of a read-only mount.
void CheckWritable(const std::filesystem::path& folder) {
    std::string probe = (folder / ".write-test-XXXXXX").string();
    // mkstemp writes the name it chose over the X's in probe, which is how unlink finds the file.
    const int file = ::mkstemp(probe.data());
    if (file < 0) {
        throw StorageError(fmt::format("The data folder {} cannot be written: {}", folder.string(), ErrnoText(errno)));
    }
    ::close(file);
    ::unlink(probe.c_str());
}

int Lock(const std::filesystem::path& folder) {
    const std::filesystem::path path = folder / LockFileName;
    // Close-on-exec, so that a browser started by the game does not keep the folder locked after it quits.
    const int file = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (file < 0) {
        throw StorageError(fmt::format("Cannot lock the data folder {}: {}", folder.string(), ErrnoText(errno)));
    }
    // Without LOCK_NB a second copy would hang here until the first one quits.
    if (::flock(file, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because close may overwrite errno.
        const int error = errno;
        ::close(file);
        if (error == EWOULDBLOCK) {
            throw StorageError(fmt::format("Rotfang is already running with data folder {}", folder.string()));
        }
        throw StorageError(fmt::format("Cannot lock the data folder {}: {}", folder.string(), ErrnoText(error)));
    }
    // Stays open: closing the descriptor gives up the lock.
    return file;
}

}  // namespace

std::filesystem::path DataFolder::Resolve(const std::optional<std::filesystem::path>& given,
                                          std::string_view xdgDataHome, std::string_view home) {
    if (given) {
        return std::filesystem::absolute(*given);
    }
    const std::filesystem::path xdg{xdgDataHome};
    // An empty value makes an empty path, which is not absolute, so an unset variable falls
    // through to home as well.
    if (xdg.is_absolute()) {
        return xdg / FolderName;
    }
    if (!home.empty()) {
        return std::filesystem::path{home} / ".local" / "share" / FolderName;
    }
    throw StorageError("Cannot find a data folder: neither XDG_DATA_HOME nor HOME is set; give one with --data-dir");
}

DataFolder DataFolder::Open(const std::optional<std::filesystem::path>& given) {
    return DataFolder{Resolve(given, Environment("XDG_DATA_HOME"), Environment("HOME"))};
}

// The probe and the lock file both live in the folder, so it has to exist first.
DataFolder::DataFolder(std::filesystem::path folder) : _path(std::move(folder)) {
    CreateFolder(_path);
    CheckWritable(_path);
    _lockFile = Lock(_path);
}

DataFolder::~DataFolder() {
    if (_lockFile >= 0) {
        ::close(_lockFile);
    }
}

// The -1 keeps the moved-from object from closing the lock it handed over.
DataFolder::DataFolder(DataFolder&& other) noexcept
    : _path(std::move(other._path)), _lockFile(std::exchange(other._lockFile, -1)) {}

DataFolder& DataFolder::operator=(DataFolder&& other) noexcept {
    if (this != &other) {
        // The lock on the former folder is released before the other's is taken over, or its
        // descriptor would leak.
        if (_lockFile >= 0) {
            ::close(_lockFile);
        }
        _path = std::move(other._path);
        _lockFile = std::exchange(other._lockFile, -1);
    }
    return *this;
}

}  // namespace rotfang
