/*
 * Simulates particles on the CPU: Step first ages and moves the living ones, then emits what falls
 * due, so a new particle is not moved in the step that creates it. Stop ends timed emission only;
 * particles already out keep moving until their lifetime runs out. Bursts, the steady rate and
 * direct calls all go through Emit, which holds the maxParticles cap. Positions are stored in the
 * space simulationSpace selects, and WorldPosition converts them.
 */
#include "engine/render/ParticleSystem.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

ORVANE_REGISTER_COMPONENT(ParticleSystem);

namespace {
constexpr float kGravity = 9.81f;
}  // namespace

// Returns the first problem found, or an empty string. EmitDue needs a positive duration to make
// progress, and SizeOf and ColorOf divide by the lifetime.
std::string ParticleSystem::Validate() const {
  if (duration <= 0.0f) return "duration must be > 0 seconds";
  if (startLifetime <= 0.0f) return "startLifetime must be > 0 seconds";
  if (rateOverTime < 0.0f) return "rateOverTime must be >= 0";
  if (maxParticles < 0) return "maxParticles must be >= 0";
  for (const ParticleBurst& b : bursts)
    if (b.count < 0 || b.time < 0.0f) return "bursts need a time >= 0 and a count >= 0";
  return {};
}

void ParticleSystem::Play() {
  if (playing_) return;
  // A finished one-shot starts over, while one stopped midway resumes at cycleTime_.
  if (!looping && cycleTime_ >= duration) cycleTime_ = 0.0f;
  playing_ = true;
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count && ParticleCount() < maxParticles; ++i) SpawnOne();
}

void ParticleSystem::Step(float dt) {
  if (dt <= 0.0f) return;
  Move(dt);
  if (playing_) EmitDue(dt);
}

void ParticleSystem::Move(float dt) {
  glm::vec3 fall(0.0f, -kGravity * gravity, 0.0f);
  if (simulationSpace == SimulationSpace::Local) fall = GetTransform().InverseTransformDirection(fall);
  // Swap-remove keeps the array dense; particle order means nothing (the renderer sorts).
  for (std::size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last particle moves into this place and i stays put, so that particle is still aged in
      // this pass.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity += fall * dt;
    p.position += p.velocity * dt;
    ++i;
  }
}

void ParticleSystem::EmitDue(float dt) {
  // The cycle is walked in pieces that end at a cycle boundary, so a burst is never skipped
  // when one step crosses the end of a loop.
  float left = dt;
  while (left > 0.0f && playing_) {
    const float start = cycleTime_;
    const float piece = std::min(left, duration - start);
    const float end = start + piece;
    // The range is half open, so a burst on a piece boundary does not fire twice. With looping,
    // duration 1, cycleTime_ 0.9 and dt 0.2, the pieces run 0.9 to 1.0 and 0 to 0.1, and a burst
    // at 0 fires in the second.
    for (const ParticleBurst& b : bursts)
      if (b.time >= start && b.time < end) Emit(b.count);
    rateCarry_ += rateOverTime * piece;
    // At rate 10 and a piece of 0.25, 2.5 are due: 2 go out and 0.5 carries over, so the next such
    // piece emits 3.
    const int due = static_cast<int>(rateCarry_);
    rateCarry_ -= static_cast<float>(due);
    Emit(due);
    cycleTime_ = end;
    left -= piece;
    if (cycleTime_ >= duration) {
      if (!looping) {
        playing_ = false;
        break;
      }
      cycleTime_ = 0.0f;
    }
  }
}

void ParticleSystem::SpawnOne() {
  RandomGenerator& rng = GetObject().GetWorld()->Rng();
  // The root keeps directions from crowding round the +Y axis: a Value of 0.25 gives half of
  // coneAngle, not a quarter.
  const float tilt = glm::radians(coneAngle) * std::sqrt(rng.Value());
  const float around = rng.Range(0.0f, glm::two_pi<float>());
  const glm::vec3 local(std::sin(tilt) * std::cos(around), std::cos(tilt), std::sin(tilt) * std::sin(around));
  Particle p;
  p.lifetime = startLifetime;
  if (simulationSpace == SimulationSpace::World) {
    p.position = GetTransform().Position();
    p.velocity = GetTransform().TransformDirection(local) * startSpeed;
  } else {
    p.position = glm::vec3(0.0f);
    p.velocity = local * startSpeed;
  }
  particles_.push_back(p);
}

glm::vec3 ParticleSystem::WorldPosition(const Particle& p) const {
  if (simulationSpace == SimulationSpace::World) return p.position;
  // Local particles ride with the object but keep their own size.
  const Transform& t = GetTransform();
  return t.Position() + t.Rotation() * p.position;
}

float ParticleSystem::SizeOf(const Particle& p) const {
  // A negative endSize means the size stays constant over life.
  if (endSize < 0.0f) return startSize;
  return glm::mix(startSize, endSize, p.age / p.lifetime);
}

glm::vec4 ParticleSystem::ColorOf(const Particle& p) const {
  if (colors.empty()) return glm::vec4(1.0f);
  if (colors.size() == 1) return colors[0].ToVec4();
  const float along = std::clamp(p.age / p.lifetime, 0.0f, 1.0f) * static_cast<float>(colors.size() - 1);
  // Three colours at 0.75 of life give along 1.5, so i is 1 and the mix is half. The cap at size -
  // 2 keeps i + 1 valid at the end of life, where the mix reaches the last colour.
  const std::size_t i = std::min(static_cast<std::size_t>(along), colors.size() - 2);
  return glm::mix(colors[i].ToVec4(), colors[i + 1].ToVec4(), along - static_cast<float>(i));
}

void ParticleSystem::OnEnable() {
  GetObject().GetWorld()->GetSubsystem<RenderSystem>().Add(*this);
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  if (auto* s = GetObject().GetWorld()->FindSubsystem<RenderSystem>()) s->Remove(*this);
}

}  // namespace engine
