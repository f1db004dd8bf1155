#pragma once
// Pictures of a run at a steady pace of game time: one when the game clock reaches S, 2S, 3S ...,
// written into one folder as shot-0001.png, shot-0002.png, ... so a whole run reads as a strip.
// A frame that jumps past several marks (a high time scale) takes one picture and skips the rest.
#include <string>

namespace engine {

class ShotSeries {
 public:
  ShotSeries() = default;
  ShotSeries(double everySeconds, std::string folder);

  bool Active() const { return every_ > 0.0; }
  // Makes the folder if it is missing; why it cannot hold pictures, or empty when it can.
  std::string Prepare() const;
  // The file to write after a frame that ended at game time `time`, or empty when none is due.
  std::string Due(double time);
  int Taken() const { return count_; }

 private:
  double every_ = -1.0;
  std::string folder_;
  double next_ = 0.0;
  int count_ = 0;
};

}  // namespace engine
