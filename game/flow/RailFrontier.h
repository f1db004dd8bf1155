#pragma once
// The frontier of the current zone's rail: the one segment that can be paid for now. The rail is
// the one the train runs on when that is the current zone's (a reference, no search), else the
// zone's own spawner, found among its children.
namespace Orvane {

class RailSegment;
class RailSpawner;

struct RailFrontier {
  // Null without a current zone, before its rail is laid out, or once it is all built.
  static RailSegment* Segment();
  static RailSpawner* Rail();
};

}  // namespace Orvane
