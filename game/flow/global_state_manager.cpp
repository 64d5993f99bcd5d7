#include "game/flow/global_state_manager.hpp"

#include <algorithm>

#include "engine/core/services.hpp"
#include "game/flow/typed_prefs.hpp"

namespace rf::game {
namespace {

// The keys players' saved games already use: renaming one would lose their progress.
constexpr std::string_view kPlayMusic = "playMusic";
constexpr std::string_view kPlaySound = "playSound";
// This key and "speed" below differ from the names of their fields, so searching for a field name
// will not find the stored entry.
constexpr std::string_view kCurrentLevel = "currentLevel2";
constexpr std::string_view kMoney = "money";
constexpr std::string_view kFishCapacity = "fishCapacity";
constexpr std::string_view kCurrentWorms = "currentWorms";
constexpr std::string_view kBoatSpeed = "speed";
constexpr std::string_view kGamesPlayed = "gamesPlayed";

// Wrapping 32-bit arithmetic without signed overflow: unsigned arithmetic wraps by definition,
// and converting back is modular since C++20.
std::int32_t wrappingAdd(std::int32_t a, std::int32_t b) {
    // For example, 2147483647 + 1 gives -2147483648 instead of undefined behaviour.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

std::int32_t wrappingSub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

}  // namespace

// Constant-initialised, so Instance() works even from other static initialisers.
constinit OnceCreated<GlobalStateManager> GlobalStateManager::instance;

// currentLevel is already 1 (its initialiser) when the body starts.
GlobalStateManager::GlobalStateManager(CreationKey<GlobalStateManager> /*key*/) {
    // Stretches of play need no touch; the screen must not dim meanwhile.
    PlatformServices::current().setSleepTimeout(SleepTimeout::NeverSleep);
    // Reads whichever store is current at this moment, so the store has to be set up before the
    // manager is first requested.
    LoadSettings();
}

GlobalStateManager& GlobalStateManager::Instance() { return instance.get(); }

void GlobalStateManager::ResetSettingsToDefault() {
    playMusic = true;
    playSound = true;
    currentLevel = 1;
    money = 0;
    currentWorms = 3;
    gamesPlayed = 0;
    // Writes fishCapacity and boatSpeed too, with the values they already have in memory.
    SaveSettings();
}

void GlobalStateManager::LoadSettings() {
    keptAsStored_.clear();
    const auto read = [this](std::string_view key, TypedPrefs::Read stored) {
        if (stored.otherType) keptAsStored_.emplace_back(key, stored.value);
        return stored.value;
    };
    playMusic = read(kPlayMusic, TypedPrefs::ReadBool(kPlayMusic, true)) != 0;
    playSound = read(kPlaySound, TypedPrefs::ReadBool(kPlaySound, true)) != 0;
    currentLevel = read(kCurrentLevel, TypedPrefs::ReadInt(kCurrentLevel, 1));
    money = read(kMoney, TypedPrefs::ReadInt(kMoney, 0));
    fishCapacity = read(kFishCapacity, TypedPrefs::ReadInt(kFishCapacity, 3));
    currentWorms = read(kCurrentWorms, TypedPrefs::ReadInt(kCurrentWorms, 3));
    boatSpeed = read(kBoatSpeed, TypedPrefs::ReadInt(kBoatSpeed, 1));
    gamesPlayed = read(kGamesPlayed, TypedPrefs::ReadInt(kGamesPlayed, 0));
}

void GlobalStateManager::SaveSettings() {
    save(kPlayMusic, playMusic ? 1 : 0);
    save(kPlaySound, playSound ? 1 : 0);
    save(kCurrentLevel, currentLevel);
    save(kGamesPlayed, gamesPlayed);
    save(kMoney, money);
    save(kFishCapacity, fishCapacity);
    save(kCurrentWorms, currentWorms);
    save(kBoatSpeed, boatSpeed);
}

// An entry the store holds as another type (a `speed` written as a float) stays as it is while the
// game's value is still the default it read in its place; a change of that value replaces it.
void GlobalStateManager::save(std::string_view key, std::int32_t value) {
    const auto kept = std::find_if(keptAsStored_.begin(), keptAsStored_.end(),
                                   [key](const auto& entry) { return entry.first == key; });
    if (kept != keptAsStored_.end()) {
        if (kept->second == value) return;
        keptAsStored_.erase(kept);
    }
    TypedPrefs::SetInt(key, value);
}

// From level 4 this stores and returns 5. There is no upper bound here: going back to 1 takes a
// separate call to AllLevelsCompleted.
std::int32_t GlobalStateManager::CurrentLevelCompleted() {
    currentLevel = wrappingAdd(currentLevel, 1);
    SaveSettings();
    return currentLevel;
}

void GlobalStateManager::AllLevelsCompleted() {
    currentLevel = 1;
    SaveSettings();
}

void GlobalStateManager::SetCurrentLevelDEBUG(std::int32_t i) {
    currentLevel = i;
    fishCapacity = 3;
    boatSpeed = 1;
    currentWorms = 3;
    SaveSettings();
}

void GlobalStateManager::SetSound(bool on) {
    playSound = on;
    SaveSettings();
}

void GlobalStateManager::SetMusic(bool on) {
    playMusic = on;
    SaveSettings();
}

void GlobalStateManager::AddMoney(std::int32_t s) {
    money = wrappingAdd(money, s);
    SaveSettings();
}

void GlobalStateManager::SpendMoney(std::int32_t s) {
    money = wrappingSub(money, s);
    SaveSettings();
}

void GlobalStateManager::AddFishCapacity() {
    fishCapacity = wrappingAdd(fishCapacity, 1);
    SaveSettings();
}

void GlobalStateManager::AddBoatSpeed() {
    boatSpeed = wrappingAdd(boatSpeed, 1);
    SaveSettings();
}

void GlobalStateManager::UseWorm() {
    // The clamp follows the subtraction: 3 becomes 2, while 0 becomes -1 and is lifted back to 0.
    currentWorms = std::max(wrappingSub(currentWorms, 1), 0);
    SaveSettings();
}

void GlobalStateManager::BuyWorm() {
    currentWorms = wrappingAdd(currentWorms, 1);
    SaveSettings();
}

void GlobalStateManager::BuyWorms(std::int32_t w) {
    currentWorms = wrappingAdd(currentWorms, w);
    SaveSettings();
}

}  // namespace rf::game
