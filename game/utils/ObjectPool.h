#pragma once
// Ready-made, switched-off copies of frequently spawned objects, by id. Steady play creates no
// objects: qty copies per kind are made as the pool starts, handed out oldest first, and come
// back by being switched off. The pool makes at most kCopiesAtStart of a kind when it wakes and
// the rest kCopiesPerFrame at a time over the next frames, so a scene starts without waiting for
// thousands of copies; a copy asked for before its turn is made there and then. Which copy is
// handed out, the counts and the log lines are those of a pool that made every copy at once: the
// copies still to make count as free and come before any returned copy. Copies carry their kind's id as their name,
// which is how a returned copy finds its list. The per-kind count of copies made on demand is logged when the pool
// ends, to tune qty. Every kReportInterval of game time the pool logs one "[Pool]" line of its totals (copies handed
// out, copies free, copies made on demand) and the world's live objects, so a long run shows whether anything piles up.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/utils/PoolObjectDeactivationCaller.h"

namespace KobResources::KobUtils {

class ObjectPool : public engine::Behaviour {
  ORVANE_COMPONENT(ObjectPool)
 public:
  using PoolObjectDeactivationCaller = KobUtils::PoolObjectDeactivationCaller;

  struct ObjectDefinition {
    std::string id;               // the kind; also the name of every copy
    engine::TemplateRef go;       // what is copied
    int qty = 0;                  // copies made when the pool starts
    bool isCanvasObject = false;  // copies live under canvasObjectPool instead of the pool
    int instantiations = 0;       // copies made on demand because none was free (not designer data)

    void Reflect(engine::Visitor& v) {
      v("id", id);
      v("go", go);
      v("qty", qty);
      v("isCanvasObject", isCanvasObject);
    }
  };

  static constexpr int kCopiesAtStart = 32;        // per kind, when the pool wakes
  static constexpr int kCopiesPerFrame = 128;      // of all kinds together, in definition order, after that
  static constexpr float kReparentDelay = 0.1f;    // seconds of game time
  static constexpr float kReportInterval = 60.0f;  // seconds of game time between "[Pool]" lines
  // Copies made at start per kind: enough for any screen, and a typo cannot stall the start.
  static constexpr int kMaxQty = 10000;

  engine::Ref<engine::Object> canvasObjectPool;  // parent of canvas kinds; the pool itself if unset
  std::vector<ObjectDefinition> objects;

  void Reflect(engine::Visitor& v) override {
    v("canvasObjectPool", canvasObjectPool);
    v("objects", objects);
  }
  std::string Validate() const override;

  using engine::Component::GetObject;
  static ObjectPool* Instance() { return instance.Get(); }
  // A free copy of kind `name` placed at position and rotation; switched on unless activate is
  // false (then the caller finishes setting it up). Null, with an error line, for an unknown kind.
  static engine::Object* GetObject(std::string_view name, const glm::vec3& position,
                                   const glm::quat& rotation = glm::quat(1, 0, 0, 0), bool activate = true);
  // Switches go off and lists it as free. Switching a copy off does this by itself.
  static void PoolObject(engine::Object& go);

  // Free copies of the kind, those still to make included.
  std::size_t FreeCount(std::string_view name) const;
  // True once every kind has its qty copies made.
  bool Filled() const { return filling_ == objects.size(); }
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // Free copies, oldest first: a ring over one vector that only grows, so steady returns and
  // hand-outs allocate nothing once it has held the kind's largest number of free copies.
  class FreeList {
   public:
    bool empty() const { return count_ == 0; }
    std::size_t size() const { return count_; }
    const engine::Ref<engine::Object>& operator[](std::size_t i) const { return ring_[(head_ + i) % ring_.size()]; }
    const engine::Ref<engine::Object>& front() const { return ring_[head_]; }
    void pop_front();
    void push_back(engine::Ref<engine::Object> go);

   private:
    std::vector<engine::Ref<engine::Object>> ring_;
    std::size_t head_ = 0, count_ = 0;
  };

  // The copies of a kind never handed out yet, and how many of its qty are still to make.
  struct Fresh {
    FreeList made;
    int owed = 0;
  };

  engine::Object* HandOut(std::string_view name, const glm::vec3& position, const glm::quat& rotation);
  engine::Object* TakeFresh(ObjectDefinition& definition);
  void MakeOwed(ObjectDefinition& definition, int count);
  void Fill(int budget);
  engine::Object* MakeCopy(ObjectDefinition& definition, engine::Object* parent, const glm::vec3& position,
                           const glm::quat& rotation);
  engine::Object* ParentFor(const ObjectDefinition* definition);
  void TakeBack(engine::Object& go);
  void SetParentAfterMiliseconds(engine::Object& go);
  void ReportSizes();

  // A returned copy waits kReparentDelay before it moves under its parent. The waits are kept in
  // a list read once a frame rather than in a routine each, so a return allocates nothing.
  struct PendingParent {
    engine::Ref<engine::Object> go;
    double due = 0.0;  // game time
  };

  static inline engine::Ref<ObjectPool> instance;
  std::map<std::string, FreeList, std::less<>> pool;
  std::map<std::string, ObjectDefinition*, std::less<>> definitionsById;
  std::map<std::string, Fresh, std::less<>> fresh_;
  std::size_t filling_ = 0;                   // the first definition with copies still to make
  std::vector<PendingParent> pendingParents;  // in order of due time
  double nextReport = kReportInterval;        // game time of the next "[Pool]" line
};

}  // namespace KobResources::KobUtils
