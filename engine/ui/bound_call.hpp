#pragma once

#include <string>

#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

namespace gf {

/// A call set up in a scene: the method `method` of the component of type `component` on
/// `object`, with an optional argument. Written as
/// {"object": "Canvas/Pause", "component": "startMenu", "method": "Resume", "arg": 1}; an
/// argument {"object": "Rooms/Cam2"} passes that scene object (or its component of the class
/// the method takes).
struct BoundCall {
  Ref<SceneObject> object;
  std::string component;
  std::string method;
  MethodArg arg;

  /// Makes the call. A missing object or component, or a failing method, is logged (naming the
  /// call) and skipped; it never throws. A call to an object destroyed in play does nothing.
  void invoke() const { invokeWith({}); }
  /// Makes the call with `value` as its argument when the call has none of its own (a
  /// slider passes its value, a toggle its state).
  void invokeWith(const MethodArg& value) const;
  /// "Canvas/Pause/startMenu.Resume" for messages.
  std::string describe() const;
};

/// Makes every call of `calls` in order.
void invokeAll(const std::vector<BoundCall>& calls);
/// Makes every call of `calls` in order with `value` (see `BoundCall::invokeWith`).
void invokeAll(const std::vector<BoundCall>& calls, const MethodArg& value);

template <> struct FieldTraits<BoundCall> {
  static constexpr const char* kind = "call";
  /// Checks that the component type exists and has the method, so typos fail the load.
  static void read(const json& j, BoundCall& v, LoadContext& ctx);
  static json write(const BoundCall& v, DumpContext& ctx);
};

} // namespace gf
