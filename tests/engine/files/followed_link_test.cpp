/*
 * Checks where followLinks() ends for a plain file, a chain of links, a link to nothing, a link to
 * itself and a path that does not exist.
 */
#include "engine/files/followed_link.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/engine/prefs/prefs_test_support.hpp"

namespace rf {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;
using testing::writeBytes;

TEST(FollowedLink, GivesTheFileALinkChainEndsAt) {
    const TempFolder folder;
    fs::create_directories(folder / "synced");
    writeBytes(folder / "synced" / "prefs.json", "{}");
    fs::create_symlink("synced/prefs.json", folder / "relative");  // relative to the link's folder
    fs::create_directories(folder / "data");
    fs::create_symlink("../relative", folder / "data" / "chained");
    fs::create_symlink(folder / "synced" / "gone.json", folder / "dangling");
    fs::create_symlink("loop", folder / "loop");

    EXPECT_EQ(followLinks(folder / "synced" / "prefs.json"), folder / "synced" / "prefs.json");
    // Compared by the file reached, not by spelling, as the result may still contain the ".." of
    // the link.
    EXPECT_TRUE(fs::equivalent(followLinks(folder / "data" / "chained"), folder / "synced" / "prefs.json"));
    EXPECT_EQ(followLinks(folder / "dangling"), folder / "synced" / "gone.json") << "a save creates it";
    // A link to itself has no end, so the path comes back as it was given.
    EXPECT_EQ(followLinks(folder / "loop"), folder / "loop");
    EXPECT_EQ(followLinks(folder / "missing"), folder / "missing");
}

}  // namespace
}  // namespace rf
