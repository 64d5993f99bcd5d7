#include "engine/files/atomic_write.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "tests/engine/prefs/prefs_test_support.hpp"

namespace rf {
namespace {

namespace fs = std::filesystem;
using testing::readBytes;
using testing::TempFolder;
using testing::writeBytes;

// Another process in the middle of a save: it holds its temporary file locked, as
// writeFileAtomically does, until `release()`.
class SaveInFlight {
public:
    explicit SaveInFlight(const fs::path& temporary) {
        int ready[2];
        if (::pipe(ready) != 0 || ::pipe(hold_) != 0) throw std::runtime_error("pipe failed");
        child_ = ::fork();
        if (child_ == 0) {
            ::close(ready[0]);
            ::close(hold_[1]);  // else its own copy would keep the pipe open
            const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
            const bool locked = fd >= 0 && ::flock(fd, LOCK_EX) == 0 && ::write(fd, "half", 4) == 4;
            (void)!::write(ready[1], locked ? "y" : "n", 1);
            char done = 0;
            (void)!::read(hold_[0], &done, 1);  // until the parent closes its end
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(hold_[0]);
        char answer = 0;
        if (::read(ready[0], &answer, 1) != 1 || answer != 'y') throw std::runtime_error("the child did not lock");
        ::close(ready[0]);
    }
    SaveInFlight(const SaveInFlight&) = delete;
    SaveInFlight& operator=(const SaveInFlight&) = delete;
    ~SaveInFlight() { release(); }
    void release() {
        if (child_ <= 0) return;
        ::close(hold_[1]);
        int status = 0;
        ::waitpid(child_, &status, 0);
        child_ = 0;
    }

private:
    pid_t child_ = 0;
    int hold_[2] = {-1, -1};
};

TEST(AtomicWrite, ReplacesTheFileAndLeavesNothingBeside) {
    const TempFolder folder;
    const fs::path path = folder / "made" / "prefs.json";
    ASSERT_FALSE(writeFileAtomically(path, "first"));
    ASSERT_FALSE(writeFileAtomically(path, "second"));
    EXPECT_EQ(readBytes(path), "second");
    EXPECT_EQ(fs::directory_iterator(folder / "made")->path().filename(), "prefs.json");
}

// A start-up removes what a killed save left, and only that: the temporary file of a save that
// another live process is making stays, and its rename goes through.
TEST(AtomicWrite, StartUpRemovesOnlyTheTemporariesNoProcessHolds) {
    const TempFolder folder;
    const fs::path path = folder / "prefs.json";
    writeBytes(folder / "prefs.json.tmp-Killed", "left by a killed save");
    SaveInFlight other(folder / "prefs.json.tmp-InFlit");

    EXPECT_EQ(removeStaleTemporaries(path), 1u);
    EXPECT_EQ(folder.names(), std::set<std::string>{"prefs.json.tmp-InFlit"});
    fs::rename(folder / "prefs.json.tmp-InFlit", path);  // the other process's save ends
    other.release();
    EXPECT_EQ(readBytes(path), "half");
    EXPECT_EQ(removeStaleTemporaries(path), 0u);
}

}  // namespace
}  // namespace rf
