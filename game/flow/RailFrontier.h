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
  // The iron the segment still owes: its open pay area's count (no store read, no text built),
  // else what is saved.
  static double Remaining(RailSegment& segment);
};

}  // namespace Orvane
