#pragma once
// A scene object that holds celebration particle systems: the systems on the object itself and on
// its active descendants, reached one by one so that none is played or stopped twice.

namespace rf {
class SceneObject;
}

namespace rf::game {

void playParticleGroup(const SceneObject& holder);
// Ends emission, then removes the particles still alive.
void stopAndClearParticleGroup(const SceneObject& holder);

}  // namespace rf::game
