#include "engine/audio/audio_backend.hpp"

namespace rf {
namespace {

class SilentBackend final : public AudioBackend {
public:
    bool open(const AudioFormat& wanted, std::string& /*error*/) override {
        format_ = wanted;
        return true;
    }
    [[nodiscard]] AudioFormat format() const override { return format_; }
    // Missing files fail here as they would on a device, so that a silent machine warns alike.
    int loadEffect(const std::filesystem::path& file, std::string& error) override {
        return readable(file, error) ? loaded_++ : -1;
    }
    [[nodiscard]] float effectSeconds(int /*handle*/) const override { return 0.0f; }
    void playEffect(int /*handle*/, float /*volume*/) override {}
    bool loadMusic(const std::filesystem::path& file, std::string& error) override {
        return readable(file, error);
    }
    void startMusic(float /*fadeSeconds*/) override {}
    void stopMusic(float /*fadeSeconds*/) override {}
    void setMusicVolume(float /*volume*/) override {}
    void setMasterVolume(float /*volume*/) override {}

private:
    static bool readable(const std::filesystem::path& file, std::string& error) {
        std::error_code ignored;
        if (std::filesystem::is_regular_file(file, ignored)) return true;
        error = "no file " + file.string();
        return false;
    }

    AudioFormat format_;
    int loaded_ = 0;
};

}  // namespace

std::unique_ptr<AudioBackend> makeSilentBackend() { return std::make_unique<SilentBackend>(); }

}  // namespace rf
