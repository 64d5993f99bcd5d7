/*
 * Holds the player's progress, upgrades and sound switches as plain fields and mirrors them to the
 * preference store. Construction loads the eight entries; after that the getters answer from
 * memory, and each change sets its fields first and then calls SaveSettings, which rewrites the
 * full set. An entry altered directly in the store therefore goes unnoticed until LoadSettings
 * runs again, and the next save overwrites it. A new persistent field needs a key, a line in
 * LoadSettings and a line in SaveSettings.
 */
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

// The defaults repeat the field initialisers in the header, so a first launch with an empty store
// leaves the fields as constructed. Change both places together.
void GlobalStateManager::LoadSettings() {
    playMusic = TypedPrefs::GetBool(kPlayMusic, true);
    playSound = TypedPrefs::GetBool(kPlaySound, true);
    currentLevel = TypedPrefs::GetInt(kCurrentLevel, 1);
    money = TypedPrefs::GetInt(kMoney, 0);
    fishCapacity = TypedPrefs::GetInt(kFishCapacity, 3);
    currentWorms = TypedPrefs::GetInt(kCurrentWorms, 3);
    boatSpeed = TypedPrefs::GetInt(kBoatSpeed, 1);
    gamesPlayed = TypedPrefs::GetInt(kGamesPlayed, 0);
}

void GlobalStateManager::SaveSettings() const {
    TypedPrefs::SetBool(kPlayMusic, playMusic);
    TypedPrefs::SetBool(kPlaySound, playSound);
    TypedPrefs::SetInt(kCurrentLevel, currentLevel);
    TypedPrefs::SetInt(kGamesPlayed, gamesPlayed);
    TypedPrefs::SetInt(kMoney, money);
    TypedPrefs::SetInt(kFishCapacity, fishCapacity);
    TypedPrefs::SetInt(kCurrentWorms, currentWorms);
    TypedPrefs::SetInt(kBoatSpeed, boatSpeed);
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
