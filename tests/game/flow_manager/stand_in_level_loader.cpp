// The level loader's class with bodies that only record what the game manager asks of it.

#include "tests/game/flow_manager/stand_in_level_loader.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/fields.hpp"
#include "game/flow/game_manager.hpp"
#include "game/levels/level_loader.hpp"

namespace rf::test {

std::vector<LoaderCall>& loaderCalls() {
    static std::vector<LoaderCall> calls;
    return calls;
}

}  // namespace rf::test

namespace rf::game {
namespace {

// The catalogue's five built-in levels repeat after the last.
constexpr int kDefinitions = 5;

void record(const Component& loader, std::string what, int lev, int definition) {
    const FrameTime& time = loader.object().scene().engine().time();
    test::loaderCalls().push_back({std::move(what), lev, definition, time.time, time.frame});
}

}  // namespace

LevelLoader::LevelLoader(const LevelLoader& other) : ComponentOf(other) {}

void LevelLoader::describe(FieldVisitor& fields) { field(fields, "manger", manger); }

void LevelLoader::onCreate() {}

void LevelLoader::LoadLevel(int lev) {
    playerLevel = lev;
    level = (lev - 1) % kDefinitions;
    record(*this, "LoadLevel", lev, level);
}

void LevelLoader::StartLevel1() { record(*this, "StartLevel1", playerLevel, level); }

void LevelLoader::StartLevel2() { record(*this, "StartLevel2", playerLevel, level); }

void LevelLoader::BaddieRinged(SceneObject& /*goBaddie*/) {
    if (manger) manger->LevelCompleted();
}

}  // namespace rf::game
