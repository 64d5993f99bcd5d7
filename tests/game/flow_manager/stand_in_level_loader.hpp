#pragma once
// What the game manager asked of the level loader. These tests link a stand-in loader (same class,
// stand_in_level_loader.cpp) that only records the calls: the real one lays out platforms that
// need the farmer and physics, which none of the game manager's rules touch.

#include <cstdint>
#include <string>
#include <vector>

namespace rf::test {

struct LoaderCall {
    std::string what;    // "LoadLevel" or "StartLevel1"
    int level = 0;       // the number passed to LoadLevel
    int definition = 0;  // the catalogue entry it picks
    double time = 0.0;   // game time of the call
    std::uint64_t frame = 0;
};

// Every call since the last clear, oldest first.
std::vector<LoaderCall>& loaderCalls();

}  // namespace rf::test
