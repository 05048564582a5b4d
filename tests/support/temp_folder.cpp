/*
 * Makes a uniquely named folder and deletes it with its contents.
 */
#include "tests/support/temp_folder.hpp"

#include <stdlib.h>

#include <stdexcept>
#include <string>
#include <system_error>

namespace rotfang {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "rotfang-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so `pattern` then holds the real path.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    _path = pattern;
}

TempFolder::~TempFolder() {
    std::error_code error;
    // Restores access that a test may have removed; error codes keep the destructor from throwing.
    std::filesystem::permissions(_path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, error);
    std::filesystem::remove_all(_path, error);
}

}  // namespace rotfang
