#pragma once
// Short-lived points drawn as camera-facing quads: sparks, dust, coins. Particles leave the
// object's position along its up axis (+y) within coneAngle, at startSpeed, fall with gravity
// and fade through `colors` over their lifetime. Emission: rateOverTime per second while
// playing, plus bursts at set times of each duration-long cycle. Random choices come from the
// world's seeded generator, so headless runs repeat. The render system steps every system that
// is on, headless too, in the animation phase of the frame, and draws it in the 3D view unless a
// UiParticles on its object draws it on the canvas instead.
#include <glm/glm.hpp>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"

namespace engine {

enum class SimulationSpace { Local, World };

template <>
struct EnumNames<SimulationSpace> {
  static constexpr EnumEntry entries[] = {{"Local", 0}, {"World", 1}};
};

struct ParticleBurst {
  float time = 0.0f;  // seconds into the cycle
  int count = 10;

  void Reflect(Visitor& v) {
    v("time", time);
    v("count", count);
  }
};

struct Particle {
  glm::vec3 position;  // in the simulation space
  glm::vec3 velocity;  // units per second, in the simulation space
  float age = 0.0f;
  float lifetime = 1.0f;
};

class ParticleSystem : public Behaviour {
  ORVANE_COMPONENT(ParticleSystem)
 public:
  bool playOnAwake = true;     // start playing when switched on
  bool looping = true;         // repeat the cycle; otherwise stop emitting after one
  float duration = 5.0f;       // seconds of one cycle
  float rateOverTime = 10.0f;  // particles per second
  std::vector<ParticleBurst> bursts;
  float startLifetime = 1.0f;  // seconds
  float startSpeed = 2.0f;     // units per second
  float startSize = 0.2f;      // units
  float endSize = -1.0f;       // size at the end of life; < 0 keeps startSize
  std::vector<Color> colors;   // over life, evenly spaced; one colour is constant, none is white
  float gravity = 0.0f;        // multiple of 9.81 units/s^2 downwards
  float coneAngle = 25.0f;     // degrees off the up axis
  SimulationSpace simulationSpace = SimulationSpace::World;
  int maxParticles = 1000;

  void Reflect(Visitor& v) override {
    v("playOnAwake", playOnAwake);
    v("looping", looping);
    v("duration", duration);
    v("rateOverTime", rateOverTime);
    v("bursts", bursts);
    v("startLifetime", startLifetime);
    v("startSpeed", startSpeed);
    v("startSize", startSize);
    v("endSize", endSize);
    v("colors", colors);
    v("gravity", gravity);
    v("coneAngle", coneAngle);
    v("simulationSpace", simulationSpace);
    v("maxParticles", maxParticles);
  }
  std::string Validate() const override;

  // Starts (or resumes) emitting; a finished one-shot system starts its cycle again.
  void Play();
  // Stops emitting; live particles run out their lives.
  void Stop();
  void Clear() { particles_.clear(); }
  void Emit(int count);
  bool IsPlaying() const { return playing_; }
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& Particles() const { return particles_; }

  // Advances the simulation by dt seconds: ages and moves particles, then emits.
  void Step(float dt);
  // The particle's world position, size and sRGB colour now.
  glm::vec3 WorldPosition(const Particle& p) const;
  float SizeOf(const Particle& p) const;
  glm::vec4 ColorOf(const Particle& p) const;

  void OnEnable() override;
  void OnDisable() override;
  int& EngineSlot() { return slot_; }
  // Set by UiParticles: the particles are canvas points, not world ones, and the 3D view skips them.
  void SetDrawnOnCanvas(bool onCanvas) { onCanvas_ = onCanvas; }
  bool DrawnOnCanvas() const { return onCanvas_; }

 private:
  void Move(float dt);
  void EmitDue(float dt);
  void SpawnOne();

  std::vector<Particle> particles_;
  bool playing_ = false;
  float cycleTime_ = 0.0f;  // seconds into the current cycle
  float rateCarry_ = 0.0f;  // fraction of a particle owed by the rate
  int slot_ = -1;
  bool onCanvas_ = false;
};

}  // namespace engine
