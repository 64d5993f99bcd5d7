/*
 * Checks bounded reading, appending and the wording of sizes against real files, links, folders,
 * FIFOs and devices in temporary folders. readRegularFile() answers with a status, an error text
 * and the bytes, while appendToRegularFile() returns an error text or nothing on success. Both
 * follow links and judge what the link leads to.
 */
#include "engine/files/regular_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "tests/engine/prefs/prefs_test_support.hpp"

namespace rf {
namespace {

namespace fs = std::filesystem;
using testing::readBytes;
using testing::TempFolder;
using testing::writeBytes;

// Nothing here may block: a FIFO with no writer, or a device that never ends, is refused unopened.
TEST(RegularFile, ReadsOnlyARegularFileWithinItsLimit) {
    struct Case {
        const char* what;
        // Gets the folder as well, so a case can put a link's target beside it. It returns void,
        // which the ASSERT macros need.
        std::function<void(const fs::path& at, const TempFolder& folder)> make;
        FileContents::Status status;
        const char* error;  // a part of it
    };
    // The limit used below is 12. "twelve bytes" is exactly 12 long and is still read; "thirteen
    // bytes" is 14 long and is too large.
    const Case cases[] = {
        {"a file", [](const fs::path& at, const TempFolder&) { writeBytes(at, "twelve bytes"); },
         FileContents::Status::Read, ""},
        {"an empty file", [](const fs::path& at, const TempFolder&) { writeBytes(at, ""); },
         FileContents::Status::Read, ""},
        {"a link to a file",
         [](const fs::path& at, const TempFolder& folder) {
             writeBytes(folder / "real", "twelve bytes");
             fs::create_symlink("real", at);
         },
         FileContents::Status::Read, ""},
        {"nothing", [](const fs::path&, const TempFolder&) {}, FileContents::Status::Missing, ""},
        {"a file over the limit", [](const fs::path& at, const TempFolder&) { writeBytes(at, "thirteen bytes"); },
         FileContents::Status::TooLarge, ""},
        {"a folder", [](const fs::path& at, const TempFolder&) { fs::create_directory(at); },
         FileContents::Status::Failed, "it is a folder, not a regular file"},
        {"a FIFO with no writer",
         [](const fs::path& at, const TempFolder&) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); },
         FileContents::Status::Failed, "it is a FIFO, not a regular file"},
        {"a link to /dev/zero", [](const fs::path& at, const TempFolder&) { fs::create_symlink("/dev/zero", at); },
         FileContents::Status::Failed, "it is a device, not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for every case, so that what one case makes cannot stand in the way of the
        // next.
        const TempFolder folder;
        const fs::path path = folder / "file";
        c.make(path, folder);
        const FileContents file = readRegularFile(path, 12);
        EXPECT_EQ(file.status, c.status);
        EXPECT_NE(file.error.find(c.error), std::string::npos) << file.error;
        if (c.status == FileContents::Status::Read) {
            EXPECT_EQ(file.bytes, readBytes(path));
        }
    }

    const TempFolder folder;
    // A path that leads through a plain file is reported as a failure, not as Missing.
    writeBytes(folder / "blocker", "a file, not a folder");
    EXPECT_EQ(readRegularFile(folder / "blocker" / "file", 12).status, FileContents::Status::Failed);
}

TEST(RegularFile, AppendsOnlyToARegularFile) {
    const TempFolder folder;
    const fs::path log = folder / "log";
    // The result is empty on success, hence ASSERT_FALSE. This first call also creates the log.
    ASSERT_FALSE(appendToRegularFile(log, "one\n"));
    ASSERT_FALSE(appendToRegularFile(log, "two\n"));
    EXPECT_EQ(readBytes(log), "one\ntwo\n");

    fs::create_symlink("log", folder / "link");
    ASSERT_FALSE(appendToRegularFile(folder / "link", "three\n"));
    EXPECT_EQ(readBytes(log), "one\ntwo\nthree\n");
    // The bytes went to the link's target and the link itself was not replaced by a file.
    EXPECT_TRUE(fs::is_symlink(folder / "link"));

    // Opening a FIFO for writing normally waits for a reader, and there is none here, so a plain
    // open would hang the test.
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    const auto fifo = appendToRegularFile(folder / "fifo", "x\n");
    ASSERT_TRUE(fifo);
    EXPECT_NE(fifo->find("a FIFO"), std::string::npos) << *fifo;
    // /dev/null accepts every write, so the error has to come from looking at the kind of file.
    fs::create_symlink("/dev/null", folder / "device");
    const auto device = appendToRegularFile(folder / "device", "x\n");
    ASSERT_TRUE(device);
    EXPECT_NE(device->find("a device"), std::string::npos) << *device;
}

TEST(RegularFile, SaysSizesAsPeopleDo) {
    EXPECT_EQ(sizeText(1024 * 1024), "1 MB");
    EXPECT_EQ(sizeText(std::size_t{256} << 20), "256 MB");
    EXPECT_EQ(sizeText(64 * 1024), "64 KB");
    // 1000 is not a whole number of KB, so it is given in bytes.
    EXPECT_EQ(sizeText(1000), "1000 bytes");
}

}  // namespace
}  // namespace rf
