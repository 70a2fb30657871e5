#pragma once

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace tk {

template <class Signature>
class Handler;

namespace detail {

// Kinds of callable that may be empty, as std::function treats them.
template <class F>
struct MayBeEmpty : std::bool_constant<std::is_pointer_v<F> || std::is_member_pointer_v<F>> {};
template <class Signature>
struct MayBeEmpty<std::function<Signature>> : std::true_type {};
template <class Signature>
struct MayBeEmpty<Handler<Signature>> : std::true_type {};

// The heap part of a handler too large or too rich to be copied as bytes,
// shared by all its copies.
struct SharedCallable {
  std::size_t copies = 1;
  void (*destroy)(SharedCallable*) noexcept = nullptr;
};

template <class F>
struct BoxedCallable final : SharedCallable {
  explicit BoxedCallable(F&& f) : callable(std::move(f)) {}
  explicit BoxedCallable(const F& f) : callable(f) {}
  F callable;
};

}  // namespace detail

// What the events structs hold: a drop-in for std::function whose copies
// never copy the callable. A small, trivially copyable callable with no
// state of its own to change (a lambda capturing a pointer or two, as
// handlers usually are) is held in place and copied as bytes; any other,
// a mutable lambda included, is held once on the heap and shared by its
// copies through a count. So Notify can keep a running handler alive, even
// if it replaces or clears itself, for the price of a few moves. Copies of
// a callable with state of its own share that state. GUI thread only: the
// count is not atomic.
template <class R, class... Args>
class Handler<R(Args...)> {
  template <class F>
  using Accepts = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Handler> &&
                                   std::is_invocable_r_v<R, std::decay_t<F>&, Args...>>;

 public:
  Handler() noexcept = default;
  Handler(std::nullptr_t) noexcept {}
  template <class F, class = Accepts<F>>
  Handler(F&& f) {
    Hold(std::forward<F>(f));
  }
  Handler(const Handler& other) noexcept
      : call_(other.call_), store_(other.store_), shared_(other.shared_) {
    if (shared_ != nullptr) ++shared_->copies;
  }
  Handler(Handler&& other) noexcept
      : call_(other.call_), store_(other.store_), shared_(other.shared_) {
    other.call_ = nullptr;
    other.shared_ = nullptr;
  }
  Handler& operator=(const Handler& other) noexcept {
    Handler(other).swap(*this);
    return *this;
  }
  Handler& operator=(Handler&& other) noexcept {
    Handler(std::move(other)).swap(*this);
    return *this;
  }
  Handler& operator=(std::nullptr_t) noexcept {
    Handler().swap(*this);
    return *this;
  }
  template <class F, class = Accepts<F>>
  Handler& operator=(F&& f) {
    Handler(std::forward<F>(f)).swap(*this);
    return *this;
  }
  ~Handler() {
    if (shared_ != nullptr && --shared_->copies == 0) shared_->destroy(shared_);
  }

  explicit operator bool() const noexcept { return call_ != nullptr; }
  friend bool operator==(const Handler& h, std::nullptr_t) noexcept { return !h; }

  // Throws std::bad_function_call when empty, as std::function does.
  R operator()(Args... args) const {
    if (call_ == nullptr) throw std::bad_function_call();
    return call_(*this, std::forward<Args>(args)...);
  }

  void swap(Handler& other) noexcept {
    std::swap(call_, other.call_);
    std::swap(store_, other.store_);
    std::swap(shared_, other.shared_);
  }

 private:
  using Call = R (*)(const Handler&, Args&&...);

  // A callable that changes itself when called (a mutable lambda) is
  // shared instead: copies as bytes would each count on their own.
  template <class F>
  static constexpr bool kInPlace =
      sizeof(F) <= 2 * sizeof(void*) && alignof(F) <= alignof(void*) &&
      std::conjunction_v<std::is_trivially_copyable<F>, std::is_trivially_destructible<F>,
                         std::is_invocable_r<R, const F&, Args...>>;

  template <class F>
  static R CallInPlace(const Handler& h, Args&&... args) {
    return Invoke(*std::launder(reinterpret_cast<const F*>(h.store_.bytes)),
                  std::forward<Args>(args)...);
  }
  template <class F>
  static R CallShared(const Handler& h, Args&&... args) {
    return Invoke(static_cast<detail::BoxedCallable<F>*>(h.shared_)->callable,
                  std::forward<Args>(args)...);
  }
  template <class F>
  static R Invoke(F& f, Args&&... args) {
    if constexpr (std::is_void_v<R>) {
      std::invoke(f, std::forward<Args>(args)...);
    } else {
      return std::invoke(f, std::forward<Args>(args)...);
    }
  }

  template <class G>
  void Hold(G&& g) {
    using F = std::decay_t<G>;
    if constexpr (detail::MayBeEmpty<F>::value) {
      if (!g) return;
    }
    if constexpr (kInPlace<F>) {
      ::new (static_cast<void*>(store_.bytes)) F(std::forward<G>(g));
      call_ = &CallInPlace<F>;
    } else {
      auto* boxed = new detail::BoxedCallable<F>(std::forward<G>(g));
      boxed->destroy = [](detail::SharedCallable* s) noexcept {
        delete static_cast<detail::BoxedCallable<F>*>(s);
      };
      shared_ = boxed;
      call_ = &CallShared<F>;
    }
  }

  Call call_ = nullptr;
  // A callable held in place, only ever called as const.
  struct InPlace {
    alignas(void*) unsigned char bytes[2 * sizeof(void*)];
  };
  InPlace store_ = {};
  detail::SharedCallable* shared_ = nullptr;
};

}  // namespace tk
