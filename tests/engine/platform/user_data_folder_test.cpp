/*
 * Points the XDG data home at a temporary folder and checks that asking for the user data folder
 * both names and creates it.
 */
#include "engine/platform/user_data_folder.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace rf {
namespace {

TEST(UserDataFolderTest, LivesUnderTheXdgDataHomeAndIsCreated) {
    const auto home = std::filesystem::path(testing::TempDir()) / "ringfence_xdg_test";
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    const std::filesystem::path folder = userDataFolder();
    // The empty last part gives the expected path a trailing separator.
    EXPECT_EQ(folder.lexically_normal(), (home / "ringfence" / "Ringfence" / "").lexically_normal());
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    std::filesystem::remove_all(home);
}

}  // namespace
}  // namespace rf
