#pragma once
// The clocks of one world. Game time follows timeScale; unscaled and real time do not.
// Headless runs advance every clock by the fixed frame delta, so they repeat exactly.
namespace engine {

struct TimeState {
  double time = 0.0;       // game seconds since start (scaled)
  float deltaTime = 0.0f;  // game seconds of this frame (fixedDeltaTime inside FixedUpdate)
  float fixedDeltaTime = 0.02f;
  double fixedTime = 0.0;     // game time of the current fixed step
  double unscaledTime = 0.0;  // seconds since start, ignoring timeScale
  float unscaledDeltaTime = 0.0f;
  double realtimeSinceStartup = 0.0;
  float timeScale = 1.0f;
  long frameCount = 0;
  bool inFixedStep = false;
  int maxFixedStepsPerFrame = 8;
};

// Static access to the current world's clocks, for behaviours.
class Time {
 public:
  static double time();
  static float deltaTime();
  static float fixedDeltaTime();
  static double unscaledTime();
  static float unscaledDeltaTime();
  static double realtimeSinceStartup();
  static float timeScale();
  static void SetTimeScale(float scale);
  static long frameCount();
};

}  // namespace engine
