#pragma once
// The game state that outlives scenes: sound settings, level progress, money, worms and the
// boat's upgrades, kept in the current preference store.
//
// One per process, made on the first Instance() request and kept until the process ends. It
// reads the store once, when it is made, and writes all its entries back after every change;
// saving the store to disk is left to the preference committer at the end of the frame. Errors
// of the store itself are not caught here.
//
// Counters use plain 32-bit arithmetic that wraps around (no range checks, no balance checks);
// the one exception is UseWorm(), which never goes below 0 worms.
//
// Tests get fresh managers from an OnceCreated<GlobalStateManager> slot of their own (see
// once_created.hpp): the same creation code as Instance(), without a reset hook in production.

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "game/flow/once_created.hpp"

namespace rf::game {

class GlobalStateManager {
public:
    // In order: the level counter starts at 1, the screen is kept from sleeping, the settings
    // are loaded. Only a slot can make the key.
    explicit GlobalStateManager(CreationKey<GlobalStateManager> key);
    GlobalStateManager(const GlobalStateManager&) = delete;
    GlobalStateManager& operator=(const GlobalStateManager&) = delete;

    // The process's instance, created on the first request. Safe to call from any thread.
    static GlobalStateManager& Instance();

    // Music and sound on, level 1, no money, 3 worms, no games played; the fish capacity and
    // boat speed the player bought are kept. Saves.
    void ResetSettingsToDefault();
    void LoadSettings();
    // Writes all eight entries (but one the store holds as another type while the game still has
    // the default it read in its place); asks the store for no commit.
    void SaveSettings();

    // Goes to the next level, saves, and returns the new level.
    std::int32_t CurrentLevelCompleted();
    // Back to level 1 after the last one. Saves.
    void AllLevelsCompleted();
    [[nodiscard]] std::int32_t GetCurrentLevel() const { return currentLevel; }
    // Jumps to level `i` with a new boat (capacity 3, speed 1, 3 worms). Saves.
    void SetCurrentLevelDEBUG(std::int32_t i);

    [[nodiscard]] bool GetSound() const { return playSound; }
    void SetSound(bool on);
    [[nodiscard]] bool GetMusic() const { return playMusic; }
    void SetMusic(bool on);

    [[nodiscard]] std::int32_t CurrentMoney() const { return money; }
    void AddMoney(std::int32_t s);
    // Does not check the balance: the money may go below 0 (nothing in this game spends it).
    void SpendMoney(std::int32_t s);

    [[nodiscard]] std::int32_t GetFishCapacity() const { return fishCapacity; }
    void AddFishCapacity();
    [[nodiscard]] std::int32_t GetBoatSpeed() const { return boatSpeed; }
    void AddBoatSpeed();

    [[nodiscard]] std::int32_t GetCurrentWorms() const { return currentWorms; }
    // One worm fewer, but never below 0; saves even when there was none.
    void UseWorm();
    void BuyWorm();
    void BuyWorms(std::int32_t w);

    bool playMusic = true;
    bool playSound = true;

private:
    void save(std::string_view key, std::int32_t value);

    static OnceCreated<GlobalStateManager> instance;
    // The keys whose stored entry is of another type than the game reads, and the value read in
    // its place (a handful at most: a vector is plenty).
    std::vector<std::pair<std::string_view, std::int32_t>> keptAsStored_;

    std::int32_t currentLevel = 1;
    std::int32_t money = 0;
    std::int32_t gamesPlayed = 0;
    std::int32_t fishCapacity = 3;
    std::int32_t boatSpeed = 1;
    std::int32_t currentWorms = 3;
};

}  // namespace rf::game
