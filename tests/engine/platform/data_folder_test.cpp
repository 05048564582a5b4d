/*
 * Checks how a data folder is chosen, created, held by one running copy and refused with a
 * readable message. The tests that open a folder go through a helper that turns the outcome into
 * text, empty for success, so one string comparison covers both results. The folder is held for as
 * long as its object lives, so the scopes in these tests decide when a second opening may succeed.
 */
#include "engine/platform/data_folder.hpp"

#include "engine/platform/storage_error.hpp"
#include "tests/support/temp_folder.hpp"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace rotfang {

namespace {

// The opened folder is destroyed at the end of the try block, so a successful call leaves nothing
// held. An exception of another type passes through and fails the test.
std::string OpenError(const std::filesystem::path& folder) {
    try {
        DataFolder opened{folder};
    } catch (const StorageError& error) {
        return error.what();
    }
    return "";
}

}  // namespace

TEST(DataFolderTest, ResolvesTheGivenFolderThenXdgThenHome) {
    struct Case {
        std::optional<std::filesystem::path> given;
        std::string xdg, home;
        std::filesystem::path expected;
    };
    const std::filesystem::path here = std::filesystem::current_path();
    // An empty or relative XDG value falls through to the home folder, while a relative given path
    // is joined to the current folder.
    for (const Case& c :
         {Case{"/games/mine", "/xdg", "/home/a", "/games/mine"}, Case{"relative", "/xdg", "/home/a", here / "relative"},
          Case{std::nullopt, "/xdg", "/home/a", "/xdg/rotfang"},
          Case{std::nullopt, "", "/home/a", "/home/a/.local/share/rotfang"},
          Case{std::nullopt, "not/absolute", "/home/a", "/home/a/.local/share/rotfang"}}) {
        SCOPED_TRACE(fmt::format("given {}, XDG_DATA_HOME {}", c.given.value_or("none").string(), c.xdg));
        EXPECT_EQ(DataFolder::Resolve(c.given, c.xdg, c.home), c.expected);
    }

    EXPECT_THROW(DataFolder::Resolve(std::nullopt, "", ""), StorageError);
}

TEST(DataFolderTest, CreatesTheFolderAndRefusesASecondCopyUntilTheFirstCloses) {
    TempFolder temp;
    const std::filesystem::path folder = temp.Path() / "deep" / "rotfang";
    {
        DataFolder first{folder};
        EXPECT_TRUE(std::filesystem::is_directory(folder));
        EXPECT_EQ(OpenError(folder), fmt::format("Rotfang is already running with data folder {}", folder.string()));

        // Moving must carry the hold along: the folder stays refused although the object that
        // first took it has been moved from.
        DataFolder moved = std::move(first);
        EXPECT_EQ(OpenError(folder), fmt::format("Rotfang is already running with data folder {}", folder.string()));
    }
    EXPECT_EQ(OpenError(folder), "");
}

TEST(DataFolderTest, AFolderThatCannotBeMadeOrWrittenGivesAClearMessage) {
    TempFolder temp;
    std::ofstream{temp.Path() / "a-file"} << "not a folder";

    struct Case {
        std::filesystem::path folder;
        std::string message;
    };
    std::vector<Case> cases = {
        {temp.Path() / "a-file" / "rotfang", "Cannot create the data folder"},
        {temp.Path() / "a-file", "is not a folder"},
        // Not even root may create files here.
        {"/sys", "The data folder /sys cannot be written: Permission denied"},
    };
    // Root passes over permission bits, so for root this folder would open instead of failing.
    if (::geteuid() != 0) {
        std::filesystem::create_directory(temp.Path() / "read-only");
        std::filesystem::permissions(temp.Path() / "read-only",
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        cases.push_back({temp.Path() / "read-only", "cannot be written: Permission denied"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.string());
        const std::string message = OpenError(c.folder);
        EXPECT_THAT(message, testing::HasSubstr(c.message));
        EXPECT_THAT(message, testing::Not(testing::HasSubstr("\n")));
    }
}

}  // namespace rotfang
