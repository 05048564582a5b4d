/*
 * Writes small YAML files to a temporary folder, scans lists of them and compares the fault each
 * scan tells. One helper runs a scan to its end, so each expectation starts from a fresh scan.
 */
#include "app/asset_scan.hpp"

#include "tests/support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace rotfang {
namespace {

std::optional<std::string> FaultOf(const std::vector<std::filesystem::path>& files) {
    AssetScan scan(files);
    // Polls with a short sleep, as the fault is taken only after the scan has finished.
    while (!scan.Finished()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::optional<std::string> fault = scan.TakeFault();
    EXPECT_FALSE(scan.TakeFault()) << "a fault is told once";
    return fault;
}

TEST(AssetScanTest, TellsTheFirstDamagedOrMissingFileAndNothingOfAGoodFolder) {
    const TempFolder folder;
    // The stream is a temporary that closes at the end of its statement, so the text is on disk
    // before a scan reads it.
    const auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(folder.Path() / name) << text;
        return folder.Path() / name;
    };
    const std::filesystem::path good = write("Good.yaml", "type: Material\ncolor: \"#FF0000\"\n");
    const std::filesystem::path cut = write("Cut.yaml", "type: Scene\nobjects: [{name: Door\n");

    EXPECT_FALSE(FaultOf({good, good}));
    const std::optional<std::string> damaged = FaultOf({good, cut});
    ASSERT_TRUE(damaged);
    EXPECT_NE(damaged->find("Cut.yaml:3:1:"), std::string::npos) << *damaged;
    // Both files are faulty here; the one listed first has to be told.
    const std::optional<std::string> missing = FaultOf({folder.Path() / "Gone.yaml", cut});
    ASSERT_TRUE(missing);
    EXPECT_NE(missing->find("Gone.yaml"), std::string::npos) << *missing;
    // Cut inside its opening comment, a file still reads, as an empty document.
    const std::filesystem::path empty = write("Empty.yaml", "# Crates funnel the walkers from the far end, wh");
    const std::optional<std::string> nothing = FaultOf({good, empty});
    ASSERT_TRUE(nothing);
    EXPECT_NE(nothing->find("Empty.yaml: holds no asset"), std::string::npos) << *nothing;
}

}  // namespace
}  // namespace rotfang
