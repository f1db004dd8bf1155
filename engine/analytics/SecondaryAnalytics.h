#pragma once
// A second analytics service the game starts beside the publisher's: it is initialised, says so in
// the log, and takes no events.
namespace engine {

class SecondaryAnalytics {
 public:
  // The first call logs "[SecondaryAnalytics] Initialized"; later calls do nothing.
  void Initialize();
  bool Initialized() const { return initialized_; }

 private:
  bool initialized_ = false;
};

}  // namespace engine
