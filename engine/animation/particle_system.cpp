/*
 * Keeps the clock of a particle effect: Play restarts it, and Update advances it by scaled game
 * time until a non-looping run has ended.
 */
#include "engine/animation/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"

namespace engine {

void ParticleSystem::Play() {
    playing_ = true;
    time_ = 0.0f;
    elapsed_ = 0.0f;
}

void ParticleSystem::Stop() {
    playing_ = false;
    time_ = 0.0f;
}

void ParticleSystem::OnEnable() {
    if (main.playOnAwake) Play();
}

void ParticleSystem::Update() {
    if (!playing_) return;
    elapsed_ += static_cast<float>(GameTime().deltaTime) * main.simulationSpeed;
    float duration = std::max(main.duration, 0.0f);
    if (main.loop) {
        time_ = duration > 0.0f ? std::fmod(elapsed_, duration) : 0.0f;
        return;
    }
    time_ = std::min(elapsed_, duration);
    // Particles emitted at the very end still need their lifetime: with duration 5 and lifetime 5,
    // time_ stops at 5 but playing lasts until 10.
    if (elapsed_ >= duration + std::max(main.startLifetimeMultiplier, 0.0f)) playing_ = false;
}

}  // namespace engine
