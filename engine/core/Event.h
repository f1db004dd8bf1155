#pragma once
// Synchronous callback lists. A raise walks the list as it was when the raise began: Add and
// Remove replace the whole list (copy on write), so a handler may add or remove handlers, and
// a handler removed during a raise is still called in that raise.
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
struct EventLink {
  virtual ~EventLink() = default;
  virtual void Remove(std::uint64_t id) = 0;
};
}  // namespace detail

// Names one handler in one event. Disconnect removes it; a default Connection does nothing.
class Connection {
 public:
  Connection() = default;
  Connection(std::weak_ptr<detail::EventLink> link, std::uint64_t id) : link_(std::move(link)), id_(id) {}
  void Disconnect() {
    if (auto link = link_.lock()) link->Remove(id_);
    link_.reset();
  }
  bool Connected() const { return !link_.expired() && id_ != 0; }

 private:
  std::weak_ptr<detail::EventLink> link_;
  std::uint64_t id_ = 0;
};

// Disconnects in its destructor; movable, not copyable.
class ScopedConnection {
 public:
  ScopedConnection() = default;
  ScopedConnection(Connection c) : connection_(std::move(c)) {}  // NOLINT: implicit on purpose
  ScopedConnection(ScopedConnection&& o) noexcept : connection_(std::exchange(o.connection_, {})) {}
  ScopedConnection& operator=(ScopedConnection&& o) noexcept {
    if (this != &o) {
      connection_.Disconnect();
      connection_ = std::exchange(o.connection_, {});
    }
    return *this;
  }
  ScopedConnection(const ScopedConnection&) = delete;
  ScopedConnection& operator=(const ScopedConnection&) = delete;
  ~ScopedConnection() { connection_.Disconnect(); }
  void Disconnect() { connection_.Disconnect(); }
  bool Connected() const { return connection_.Connected(); }

 private:
  Connection connection_;
};

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() : state_(std::make_shared<State>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  Connection Add(Handler handler) {
    auto next = std::make_shared<List>(*state_->list);
    const std::uint64_t id = ++state_->nextId;
    next->push_back({id, std::move(handler)});
    state_->list = std::move(next);
    return Connection(state_, id);
  }

  void Raise(Args... args) const {
    // Holding the snapshot keeps it alive even if a handler replaces the list.
    std::shared_ptr<const List> snapshot = state_->list;
    for (const auto& entry : *snapshot) entry.handler(args...);
  }

  void Clear() { state_->list = std::make_shared<List>(); }
  std::size_t Count() const { return state_->list->size(); }

 private:
  struct Entry {
    std::uint64_t id;
    Handler handler;
  };
  using List = std::vector<Entry>;
  struct State : detail::EventLink {
    std::shared_ptr<const List> list = std::make_shared<List>();
    std::uint64_t nextId = 0;
    void Remove(std::uint64_t id) override {
      auto next = std::make_shared<List>();
      next->reserve(list->size());
      for (const auto& e : *list)
        if (e.id != id) next->push_back(e);
      list = std::move(next);
    }
  };
  std::shared_ptr<State> state_;
};

// Anything a handler can be added to: an Event, a Signal (see Signal.h).
template <class Source>
concept Subscribable = requires(Source& source, typename Source::Handler handler) {
  { source.Add(std::move(handler)) } -> std::same_as<Connection>;
};

}  // namespace engine
