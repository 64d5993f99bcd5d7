// The sound files' two kinds read alike: a WAV and the same sound as Ogg Vorbis (the page's).
#include "engine/audio/sound_file.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace rf::test {
namespace {

namespace fs = std::filesystem;

// Checks reading and choosing sound files against real ones. Each test starts with a folder of its
// own, fills it through make(), which runs the sox command line tool, and hands the paths to
// readSoundFile or soundFileOf; the destructor then removes the folder with all it holds.
class SoundFileTest : public testing::Test {
protected:
    SoundFileTest() { fs::create_directories(folder_); }
    ~SoundFileTest() override { fs::remove_all(folder_); }

    // A second of a falling sine, as the build's sounds are made (sox), in the file's kind.
    [[nodiscard]] fs::path make(const std::string& name) const {
        const fs::path file = folder_ / name;
        const std::string command = "sox -n -r 22050 -b 16 -c 1 " +
                                    (file.extension() == ".ogg" ? std::string("-C 1 ") : "") + file.string() +
                                    " synth 1.0 sine 880-220 gain -6";
        // EXPECT, not ASSERT: gtest's fatal checks return without a value, which a function
        // returning a path cannot do.
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return file;
    }

    // The process id keeps test processes running side by side out of each other's files.
    fs::path folder_ = fs::temp_directory_path() / ("rf-sound-files-" + std::to_string(::getpid()));
};

TEST_F(SoundFileTest, AnOggVorbisFileDecodesToTheSoundItsWavHolds) {
    std::string error;
    const auto wav = readSoundFile(make("tone.wav"), error);
    ASSERT_TRUE(wav) << error;
    const auto ogg = readSoundFile(make("tone.ogg"), error);
    ASSERT_TRUE(ogg) << error;
    EXPECT_EQ(ogg->frequency, 22050);
    EXPECT_EQ(ogg->channels, 1);
    // Fatal, because the loop below indexes both sample arrays by the WAV's length.
    ASSERT_EQ(ogg->samples.size(), wav->samples.size()) << "the decoded sound is not the file's length";
    double signal = 0.0, noise = 0.0;
    for (std::size_t i = 0; i < wav->samples.size(); ++i) {
        signal += std::pow(wav->samples[i], 2.0);
        noise += std::pow(wav->samples[i] - ogg->samples[i], 2.0);
    }
    // Energy goes with the square of amplitude: an error a tenth of the signal's size gives 0.1 *
    // 0.1 = 0.01, just at the limit.
    EXPECT_LT(noise, signal * 0.01) << "more than 1 % of the sound's energy lost in coding";
}

TEST_F(SoundFileTest, AFileThatIsNotASoundSaysSo) {
    const fs::path junk = folder_ / "junk.ogg";
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // read.
    std::ofstream(junk) << "not a sound at all";
    std::string error;
    EXPECT_FALSE(readSoundFile(junk, error));
    EXPECT_EQ(error, "not an Ogg Vorbis file");
    EXPECT_FALSE(readSoundFile(folder_ / "missing.ogg", error));
    EXPECT_EQ(error, "no such file");
    EXPECT_FALSE(readSoundFile(folder_ / "missing.wav", error));
    EXPECT_FALSE(error.empty());
}

TEST_F(SoundFileTest, ASoundIsTheOggWhereThereIsOneElseTheWav) {
    (void)make("both.wav");
    (void)make("both.ogg");
    (void)make("only.wav");
    EXPECT_EQ(soundFileOf(folder_, "both"), folder_ / "both.ogg");
    EXPECT_EQ(soundFileOf(folder_, "only"), folder_ / "only.wav");
    // With neither file there, the answer is still a path, the WAV's, and not an empty one.
    EXPECT_EQ(soundFileOf(folder_, "none"), folder_ / "none.wav");
}

}  // namespace
}  // namespace rf::test
