#pragma once
// The ears of the scene: the world's effects (Audio::playAt) are heard from this object's
// position while it is active; the game puts it on the farmer. One at a time: the last enabled.

#include <string_view>

#include "engine/core/component.hpp"

namespace rf {

class SoundListener : public ComponentOf<SoundListener> {
public:
    static constexpr std::string_view kTypeName = "SoundListener";

protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace rf
