#include "app/gated_sound_output.hpp"

#include <utility>

namespace rf::app {
namespace {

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

}  // namespace

std::unique_ptr<AudioBackend> makeGatedOutput(std::unique_ptr<AudioBackend> output, std::shared_future<void> gate) {
    return std::make_unique<GatedOutput>(std::move(output), std::move(gate));
}

}  // namespace rf::app
