// SubscriptionSet: the event subscriptions one listener holds, ended together. A component
// subscribes through its set in OnEnable and clears it in OnDisable, so no subscription can be
// forgotten on the way out.
#pragma once

#include <cstddef>
#include <cstring>
#include <vector>

#include "engine/runtime/BlockPool.h"
#include "engine/runtime/Event.h"

namespace engine {

class SubscriptionSet {
 public:
  SubscriptionSet() = default;
  // A copied component has subscribed to nothing yet; it subscribes when it is enabled.
  SubscriptionSet(const SubscriptionSet&) {}
  SubscriptionSet& operator=(const SubscriptionSet&) { return *this; }
  ~SubscriptionSet() { Clear(); }

  template <class T, class... Args>
  void Subscribe(Event<Args...>& event, T* target, void (T::*method)(Args...)) {
    using Method = void (T::*)(Args...);
    static_assert(sizeof(Method) <= sizeof(Entry::method));
    event.Subscribe(target, method);
    Entry entry{&event, target, {}, [](const Entry& e) {
                  Method m;
                  std::memcpy(&m, e.method, sizeof m);
                  static_cast<Event<Args...>*>(e.event)->Unsubscribe(static_cast<T*>(e.target), m);
                }};
    std::memcpy(entry.method, &method, sizeof method);
    entries_.push_back(entry);
  }

  /// Ends every subscription of the set, newest first. The set keeps its memory for next time.
  void Clear() {
    while (!entries_.empty()) {
      Entry last = entries_.back();
      entries_.pop_back();
      last.unsubscribe(last);
    }
  }

  std::size_t count() const { return entries_.size(); }

 private:
  struct Entry {
    void* event;
    void* target;
    alignas(std::max_align_t) unsigned char method[16];
    void (*unsubscribe)(const Entry&);
  };
  // From the block pool: a component first enabled in play must not reach the heap to subscribe.
  std::vector<Entry, BlockPool::Allocator<Entry>> entries_;
};

}  // namespace engine
