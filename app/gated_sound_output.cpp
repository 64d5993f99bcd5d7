/*
 * Wraps an AudioBackend in one of two ways that put off its real opening. One wrapper blocks
 * inside open until a shared future is ready and forwards the rest. The other accepts open at
 * once, keeps the wanted format and opens the wrapped output from the first effect or music load.
 * Until that has worked it answers from its own stored values and drops playback calls. Callers
 * get either one through the factory functions at the end, which take over the wrapped output.
 */
#include "app/gated_sound_output.hpp"

#include <string>
#include <utility>

namespace rf::app {
namespace {

// Only open waits for the gate. The other calls go straight to the wrapped output, even while open
// is still blocked.
class GatedOutput final : public AudioBackend {
public:
    GatedOutput(std::unique_ptr<AudioBackend> output, std::shared_future<void> gate)
        : output_(std::move(output)), gate_(std::move(gate)) {}

    // On Audio's helper thread: the wait keeps the game's thread free.
    bool open(const AudioFormat& wanted, std::string& error) override {
        gate_.wait();  // ready also when the promise went unkept: the game is ending
        return output_->open(wanted, error);
    }
    [[nodiscard]] AudioFormat format() const override { return output_->format(); }
    int loadEffect(const std::filesystem::path& file, std::string& error) override {
        return output_->loadEffect(file, error);
    }
    [[nodiscard]] float effectSeconds(int handle) const override { return output_->effectSeconds(handle); }
    void playEffect(int handle, float volume) override { output_->playEffect(handle, volume); }
    bool loadMusic(const std::filesystem::path& file, std::string& error) override {
        return output_->loadMusic(file, error);
    }
    void startMusic(float fadeSeconds) override { output_->startMusic(fadeSeconds); }
    void stopMusic(float fadeSeconds) override { output_->stopMusic(fadeSeconds); }
    void setMusicVolume(float volume) override { output_->setMusicVolume(volume); }
    void setMasterVolume(float volume) override { output_->setMasterVolume(volume); }

private:
    std::unique_ptr<AudioBackend> output_;
    std::shared_future<void> gate_;
};

class OpenedAtFirstLoad final : public AudioBackend {
public:
    explicit OpenedAtFirstLoad(std::unique_ptr<AudioBackend> output) : output_(std::move(output)) {}

    // Reports success without touching the device, so a device that will not open shows up later,
    // as a failed load.
    bool open(const AudioFormat& wanted, std::string&) override {
        wanted_ = wanted;
        return true;
    }
    // The answer can change after the first load: until then it is the format asked for,
    // afterwards the one the output reports.
    [[nodiscard]] AudioFormat format() const override { return opened_ ? output_->format() : wanted_; }
    int loadEffect(const std::filesystem::path& file, std::string& error) override {
        return openNow(error) ? output_->loadEffect(file, error) : -1;
    }
    [[nodiscard]] float effectSeconds(int handle) const override {
        return opened_ ? output_->effectSeconds(handle) : 0.0f;
    }
    void playEffect(int handle, float volume) override {
        if (opened_) output_->playEffect(handle, volume);
    }
    bool loadMusic(const std::filesystem::path& file, std::string& error) override {
        return openNow(error) && output_->loadMusic(file, error);
    }
    // A start that comes before the output is open is dropped, not replayed when it opens.
    void startMusic(float fadeSeconds) override {
        if (opened_) output_->startMusic(fadeSeconds);
    }
    void stopMusic(float fadeSeconds) override {
        if (opened_) output_->stopMusic(fadeSeconds);
    }
    void setMusicVolume(float volume) override {
        // Kept even while closed, so that openNow can hand the latest value to the output.
        musicVolume_ = volume;
        if (opened_) output_->setMusicVolume(volume);
    }
    void setMasterVolume(float volume) override {
        volume_ = volume;
        if (opened_) output_->setMasterVolume(volume);
    }

private:
    bool openNow(std::string& error) {
        if (!tried_) {
            // Set before the attempt and never cleared, so the device is tried once; later loads
            // reuse the result.
            tried_ = true;
            opened_ = output_->open(wanted_, whyNot_);
            if (opened_) {
                // The output missed the volume calls made before it opened. After an early
                // setMasterVolume(0.5f), for example, it gets 0.5 here rather than staying at its
                // own default.
                output_->setMasterVolume(volume_);
                output_->setMusicVolume(musicVolume_);
            }
        }
        // Built from the stored reason, so a tenth failed load explains itself as well as the
        // first.
        if (!opened_) error = "no sound output: " + whyNot_;
        return opened_;
    }

    std::unique_ptr<AudioBackend> output_;
    AudioFormat wanted_;
    float volume_ = 1.0f;
    float musicVolume_ = 1.0f;
    bool tried_ = false;
    bool opened_ = false;
    std::string whyNot_;
};

}  // namespace

std::unique_ptr<AudioBackend> makeOutputOpenedAtFirstLoad(std::unique_ptr<AudioBackend> output) {
    return std::make_unique<OpenedAtFirstLoad>(std::move(output));
}

std::unique_ptr<AudioBackend> makeGatedOutput(std::unique_ptr<AudioBackend> output,
                                              std::shared_future<void> gate) {
    return std::make_unique<GatedOutput>(std::move(output), std::move(gate));
}

}  // namespace rf::app
