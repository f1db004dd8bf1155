#pragma once
// Destroying an object from inside one of its own hooks (Awake above all). During a frame the
// engine already defers destruction to the end of the frame. Outside a frame (a scene loaded
// before the first Step) it deletes at once, while the hook that asked is still running on the
// object; so here the object is switched off at once, which the engine's activation walk is
// built to notice, and destroyed at the end of the next frame.
namespace engine {
class Object;
}

namespace KobResources::KobUtils {

class DeferredDestroy {
 public:
  static void Destroy(engine::Object& object);
};

}  // namespace KobResources::KobUtils
