// Two games on one data folder (two windows, a window and a headless run) are ordinary: each
// start-up cleans up what killed saves left, while the other game goes on saving.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/prefs/file_pref_store.hpp"
#include "tests/engine/prefs/prefs_test_support.hpp"

namespace rf {
namespace {

using testing::TempFolder;

constexpr int kGames = 4;
constexpr int kSaves = 60;

// One game: starts (cleaning up beside the file) before every save, so that start-ups and saves
// of the games cross all the time. The exit code is the number of saves that failed.
[[noreturn]] void playAndSave(const std::filesystem::path& path, int game) {
    int failed = 0;
    for (int save = 0; save < kSaves; ++save) {
        FilePrefStore store(path, std::chrono::milliseconds(0));
        store.setInt("game", game);
        store.setInt("save", save);
        store.setString("music", std::string(2000, static_cast<char>('a' + game)));
        if (!store.commit()) ++failed;
    }
    ::_exit(failed);
}

TEST(TwoProcesses, SavingAtOnceLosesNoSaveAndLeavesTheLastWritersFile) {
    TempFolder folder;
    const auto path = folder / "prefs.json";
    std::vector<pid_t> games;
    for (int game = 0; game < kGames; ++game) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) playAndSave(path, game);
        games.push_back(pid);
    }
    int failedSaves = 0;
    for (const pid_t pid : games) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        failedSaves += WEXITSTATUS(status);
    }
    EXPECT_EQ(failedSaves, 0) << "of " << kGames * kSaves << " saves";

    testing::WarningLog warnings;
    const FilePrefStore last(path);
    EXPECT_TRUE(warnings.messages().empty()) << warnings.messages().front();
    const auto game = last.getInt("game");
    ASSERT_TRUE(game);
    EXPECT_EQ(last.getInt("save"), kSaves - 1) << "one game's last save, whole";
    EXPECT_EQ(last.getString("music"), std::string(2000, static_cast<char>('a' + *game)));
    EXPECT_EQ(folder.names(), std::set<std::string>{"prefs.json"});
}

}  // namespace
}  // namespace rf
