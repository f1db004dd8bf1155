// Synthesises the game's sound effects and music loop and writes them as 16-bit mono WAV files to
// <content>/sounds/. Everything is made from sine partials and noise shaped by envelopes; the
// noise has a fixed seed, so running it again gives the same bytes and the files can live in the
// repository. Replace any file with your own recording of the same name to change a sound.
//
//   tool_make_sounds [--content DIR]     (DIR defaults to ./content)
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace {

constexpr int kRate = 22050;
constexpr double kTau = 6.283185307179586;

using Samples = std::vector<float>;

std::size_t Count(double seconds) { return static_cast<std::size_t>(seconds * kRate); }

// A repeatable white noise in -1..1.
struct Noise {
  std::uint32_t state = 0x1234567u;
  float Next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
  }
};

// Attack then exponential decay; `decay` is the time constant in seconds.
float Pluck(double t, double attack, double decay) {
  if (t < attack) return static_cast<float>(t / attack);
  return static_cast<float>(std::exp(-(t - attack) / decay));
}

// Adds a tone starting at `start` whose frequency may glide (Hz at time t), shaped by `envelope`.
void AddTone(Samples& out, double start, double length, const std::function<double(double)>& freq,
             const std::function<float(double)>& envelope, float gain) {
  const std::size_t first = Count(start), n = Count(length);
  if (out.size() < first + n) out.resize(first + n);
  double phase = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    phase += kTau * freq(t) / kRate;
    out[first + i] += gain * envelope(t) * static_cast<float>(std::sin(phase));
  }
}

void AddNote(Samples& out, double start, double length, double hz, double decay, float gain) {
  AddTone(
      out, start, length, [=](double) { return hz; }, [=](double t) { return Pluck(t, 0.004, decay); }, gain);
}

// Noise through a one-pole low-pass (smoothing 0..1: higher is darker).
void AddNoise(Samples& out, double start, double length, float smoothing, const std::function<float(double)>& envelope,
              float gain, std::uint32_t seed = 1) {
  const std::size_t first = Count(start), n = Count(length);
  if (out.size() < first + n) out.resize(first + n);
  Noise noise{seed * 2654435761u};
  float low = 0.0f;
  for (std::size_t i = 0; i < n; ++i) {
    low += (1.0f - smoothing) * (noise.Next() - low);
    out[first + i] += gain * envelope(static_cast<double>(i) / kRate) * low;
  }
}

// A struck thing: a few inharmonic partials over a short noise thump.
void AddStrike(Samples& out, double start, double hz, double decay, float noiseGain) {
  constexpr double kPartials[][2] = {{1.0, 1.0}, {2.76, 0.5}, {5.4, 0.25}};
  for (const auto& [ratio, gain] : kPartials)
    AddNote(out, start, decay * 6.0, hz * ratio, decay / ratio, 0.4f * float(gain));
  AddNoise(
      out, start, 0.06, 0.6f, [](double t) { return Pluck(t, 0.001, 0.015); }, noiseGain);
}

// Scales to the wanted peak and fades the last few milliseconds so a sound never ends in a click.
Samples Finish(Samples s, float peak, bool loop = false) {
  float max = 0.0f;
  for (float v : s) max = std::max(max, std::abs(v));
  if (max > 0.0f)
    for (float& v : s) v *= peak / max;
  if (!loop) {
    const std::size_t fade = std::min(s.size(), Count(0.005));
    for (std::size_t i = 0; i < fade; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / fade;
  }
  return s;
}

Samples Hit(double hz, float noise) {
  Samples s;
  AddStrike(s, 0.0, hz, 0.03, noise);
  return Finish(s, 0.8f);
}

Samples BlockBreak() {
  Samples s;
  AddNoise(
      s, 0.0, 0.4, 0.75f, [](double t) { return Pluck(t, 0.002, 0.09); }, 1.0f, 7);
  for (int i = 0; i < 5; ++i) AddStrike(s, 0.03 + 0.05 * i, 180.0 - 20.0 * i, 0.02, 0.3f);
  return Finish(s, 0.85f);
}

Samples OrePickup() {
  Samples s;
  AddTone(
      s, 0.0, 0.14, [](double t) { return 660.0 + 2400.0 * t; }, [](double t) { return Pluck(t, 0.005, 0.04); }, 0.6f);
  return Finish(s, 0.6f);
}

Samples CoinPickup() {
  Samples s;
  AddNote(s, 0.0, 0.08, 987.8, 0.05, 0.5f);
  AddNote(s, 0.06, 0.25, 1318.5, 0.08, 0.5f);
  return Finish(s, 0.6f);
}

Samples IronThrow() {
  Samples s;
  AddNoise(
      s, 0.0, 0.2, 0.5f, [](double t) { return static_cast<float>(std::sin(kTau * 0.5 * t / 0.2)); }, 0.4f, 3);
  AddStrike(s, 0.18, 420.0, 0.04, 0.4f);
  return Finish(s, 0.75f);
}

Samples SegmentBuilt() {
  Samples s;
  constexpr double kNotes[] = {523.3, 659.3, 784.0, 1046.5};
  for (int i = 0; i < 4; ++i) AddNote(s, 0.08 * i, 0.3, kNotes[i], 0.1, 0.45f);
  return Finish(s, 0.65f);
}

// A puff of steam: band-limited noise rising and falling once per stroke.
void AddChuff(Samples& s, double start, double length, float gain, std::uint32_t seed) {
  AddNoise(
      s, start, length, 0.55f, [=](double t) { return static_cast<float>(std::sin(kTau * 0.5 * t / length)); }, gain,
      seed);
}

Samples TrainStart() {
  Samples s;
  AddNote(s, 0.0, 0.6, 392.0, 0.25, 0.35f);  // a short whistle
  AddNote(s, 0.0, 0.6, 493.9, 0.25, 0.25f);
  double t = 0.45, gap = 0.32;
  for (int i = 0; i < 6; ++i, t += gap, gap *= 0.85) AddChuff(s, t, 0.14, 0.8f, 11 + i);
  return Finish(s, 0.7f);
}

// One second that repeats without a seam: two wheel clacks and a steady low rumble.
Samples TrainRide() {
  Samples s(Count(1.0), 0.0f);
  AddNoise(
      s, 0.0, 1.0, 0.95f, [](double) { return 1.0f; }, 0.5f, 21);
  for (double at : {0.0, 0.12, 0.5, 0.62}) AddStrike(s, at, 140.0, 0.012, 0.25f);
  s.resize(Count(1.0));
  return Finish(s, 0.4f, true);
}

Samples TrainBrake() {
  Samples s;
  AddTone(
      s, 0.0, 0.8, [](double t) { return 2100.0 + 60.0 * std::sin(kTau * 7.0 * t) - 300.0 * t; },
      [](double t) { return static_cast<float>(std::min(t / 0.05, 1.0) * std::exp(-t / 0.4)); }, 0.25f);
  AddNoise(
      s, 0.0, 0.8, 0.7f, [](double t) { return static_cast<float>(std::exp(-t / 0.3)); }, 0.5f, 31);
  return Finish(s, 0.6f);
}

Samples StationBell() {
  Samples s;
  constexpr double kPartials[][2] = {{1.0, 1.0}, {2.0, 0.6}, {2.4, 0.4}, {3.0, 0.25}, {4.2, 0.15}};
  for (double at : {0.0, 0.35})
    for (const auto& [ratio, gain] : kPartials) AddNote(s, at, 1.0, 880.0 * ratio, 0.35 / ratio, 0.3f * float(gain));
  return Finish(s, 0.7f);
}

Samples AllAboard() {
  Samples s;
  AddNote(s, 0.0, 0.6, 784.0, 0.3, 0.5f);  // G5 then E5, each with its octave
  AddNote(s, 0.0, 0.6, 1568.0, 0.15, 0.15f);
  AddNote(s, 0.35, 0.8, 659.3, 0.35, 0.5f);
  AddNote(s, 0.35, 0.8, 1318.5, 0.18, 0.15f);
  return Finish(s, 0.7f);
}

Samples Purchase() {
  Samples s;
  AddNoise(
      s, 0.0, 0.03, 0.2f, [](double t) { return Pluck(t, 0.001, 0.008); }, 0.5f, 41);
  AddNote(s, 0.03, 0.3, 1046.5, 0.1, 0.5f);
  AddNote(s, 0.1, 0.35, 1568.0, 0.12, 0.5f);
  return Finish(s, 0.7f);
}

Samples ButtonTap() {
  Samples s;
  AddNote(s, 0.0, 0.05, 1500.0, 0.01, 0.6f);
  return Finish(s, 0.5f);
}

Samples Hint() {
  Samples s;
  AddNote(s, 0.0, 0.3, 587.3, 0.12, 0.4f);
  AddNote(s, 0.12, 0.4, 880.0, 0.15, 0.4f);
  return Finish(s, 0.5f);
}

// Four bars at 120 beats a minute (8 s): soft chords of C, A minor, F and G with a plucked
// arpeggio on top. Every note ends inside the loop, so the last bar runs into the first.
Samples Music() {
  constexpr double kBeat = 0.5;
  constexpr double kChords[4][3] = {
      {261.6, 329.6, 392.0}, {220.0, 261.6, 329.6}, {174.6, 220.0, 261.6}, {196.0, 246.9, 293.7}};
  Samples s(Count(16 * kBeat), 0.0f);
  for (int bar = 0; bar < 4; ++bar) {
    const double at = bar * 4 * kBeat;
    for (double hz : kChords[bar])
      AddTone(
          s, at, 4 * kBeat, [=](double) { return hz * 0.5; },
          [](double t) { return static_cast<float>(std::sin(kTau * 0.5 * t / 2.0)); }, 0.18f);
    constexpr int kPattern[8] = {0, 1, 2, 1, 0, 2, 1, 2};
    for (int step = 0; step < 8; ++step)
      AddNote(s, at + step * kBeat * 0.5, kBeat * 0.5, kChords[bar][kPattern[step]] * 2.0, 0.08, 0.12f);
  }
  s.resize(Count(16 * kBeat));
  return Finish(s, 0.35f, true);
}

void Put16(std::ofstream& f, std::uint16_t v) {
  const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
  f.write(b, 2);
}
void Put32(std::ofstream& f, std::uint32_t v) {
  Put16(f, static_cast<std::uint16_t>(v & 0xFFFF));
  Put16(f, static_cast<std::uint16_t>(v >> 16));
}

// RIFF/WAVE, one "fmt " chunk (PCM, mono, 16-bit) and one "data" chunk, little-endian.
bool WriteWav(const std::filesystem::path& path, const Samples& s) {
  std::ofstream f(path, std::ios::binary);
  const auto bytes = static_cast<std::uint32_t>(s.size() * 2);
  f.write("RIFF", 4);
  Put32(f, 36 + bytes);
  f.write("WAVEfmt ", 8);
  Put32(f, 16);
  Put16(f, 1);
  Put16(f, 1);
  Put32(f, kRate);
  Put32(f, kRate * 2);
  Put16(f, 2);
  Put16(f, 16);
  f.write("data", 4);
  Put32(f, bytes);
  for (float v : s)
    Put16(f, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f))));
  return static_cast<bool>(f);
}

struct Sound {
  const char* name;
  std::function<Samples()> make;
};

const std::vector<Sound>& Sounds() {
  static const std::vector<Sound> sounds = {
      {"hit-soft", [] { return Hit(190.0, 0.9f); }},
      {"hit-mid", [] { return Hit(300.0, 0.6f); }},
      {"hit-hard", [] { return Hit(520.0, 0.35f); }},
      {"block-break", BlockBreak},
      {"ore-pickup", OrePickup},
      {"coin-pickup", CoinPickup},
      {"iron-throw", IronThrow},
      {"segment-built", SegmentBuilt},
      {"train-start", TrainStart},
      {"train-ride", TrainRide},
      {"train-brake", TrainBrake},
      {"station-bell", StationBell},
      {"all-aboard", AllAboard},
      {"purchase", Purchase},
      {"button-tap", ButtonTap},
      {"hint", Hint},
      {"music", Music},
  };
  return sounds;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Synthesises the game's sounds into <content>/sounds/"};
  std::string content = "content";
  app.add_option("--content", content, "The content folder");
  CLI11_PARSE(app, argc, argv);
  const std::filesystem::path dir = std::filesystem::path(content) / "sounds";
  std::filesystem::create_directories(dir);
  for (const Sound& sound : Sounds()) {
    const auto path = dir / (std::string(sound.name) + ".wav");
    if (!WriteWav(path, sound.make())) {
      engine::Log::Error("[make_sounds] cannot write {}", path.string());
      return 1;
    }
  }
  engine::Log::Info("[make_sounds] wrote {} sounds to {}", Sounds().size(), dir.string());
  return 0;
}
