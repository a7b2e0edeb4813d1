#pragma once

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/input/action_set.hpp"

namespace gf {
class Engine;
}

/// Receives every notification (started, performed, canceled) of the four "Land" actions.
class ILandActions {
public:
  virtual ~ILandActions() = default;
  virtual void OnMove(const gf::ActionContext& context) = 0;
  virtual void OnJump(const gf::ActionContext& context) = 0;
  virtual void OnSword(const gf::ActionContext& context) = 0;
  virtual void OnDash(const gf::ActionContext& context) = 0;
};

class PlayerControls;

/// A view on the "Land" map of one `PlayerControls`; copy it freely while the wrapper lives.
class LandActions {
public:
  explicit LandActions(PlayerControls& wrapper) : m_Wrapper(&wrapper) {}

  /// The A/D axis: -1, 0 or +1, notified on press and again on release.
  gf::Action& Move() const;
  /// Space, F and E: performed once per press.
  gf::Action& Jump() const;
  gf::Action& sword() const;
  gf::Action& dash() const;

  gf::ActionMap& Get() const;
  /// Enables, disables or asks about the "Land" map alone.
  void Enable() const;
  void Disable() const;
  bool enabled() const;
  operator gf::ActionMap&() const { return Get(); }

  /// Registers `instance` for the started, performed and canceled notifications of the four
  /// actions; a null or already registered instance is ignored.
  void AddCallbacks(ILandActions* instance) const;
  /// Unregisters `instance` when it is registered; otherwise does nothing.
  void RemoveCallbacks(ILandActions* instance) const;
  /// Unregisters every instance, then registers `instance` (none for null).
  void SetCallbacks(ILandActions* instance) const;

private:
  void UnregisterCallbacks(ILandActions* instance) const;

  PlayerControls* m_Wrapper;
};

/// The keyboard controls of the character: a live action set "PlayerControls" with its one map
/// "Land" ("Move" on A/D, "Jump" on Space, "sword" on F, "dash" on E), built from
/// `kDescription`. Each instance is a separate live copy; it notifies while enabled.
class PlayerControls : public gf::ActionCollection {
public:
  /// The action-set description, as the action layer reads it.
  static const char* const kDescription;

  /// Builds the set for `engine` (disabled). Throws `gf::ActionNotFound` when the description
  /// lacks the "Land" map or one of its four actions, `gf::LoadError` when it does not parse.
  explicit PlayerControls(gf::Engine& engine);
  /// The same from another description (tests of malformed ones).
  PlayerControls(gf::Engine& engine, const std::string& description);
  PlayerControls(const PlayerControls&) = delete;
  PlayerControls& operator=(const PlayerControls&) = delete;
  ~PlayerControls() override;

  /// Thrown by every use of a wrapper after its `Dispose`.
  class Disposed : public std::logic_error {
  public:
    Disposed() : std::logic_error("PlayerControls used after Dispose") {}
  };

  /// The live set; `Disposed` after `Dispose`.
  gf::ActionSet& asset() const { return live(); }
  /// Destroys the live set; every later use of the wrapper, its "Land" view and its actions
  /// throws `Disposed`. A second call does nothing.
  void Dispose();

  /// Enables or disables every action.
  void Enable() { live().enable(); }
  void Disable() { live().disable(); }
  /// The mask bindings must match to count, none by default (see `gf::ActionSet`); setting it
  /// takes effect at the next delivery.
  const std::optional<gf::BindingMask>& bindingMask() const { return live().bindingMask(); }
  void bindingMask(std::optional<gf::BindingMask> mask) { live().setBindingMask(std::move(mask)); }
  /// The devices whose bindings count ("<Keyboard>"), none for every device.
  const std::optional<std::vector<std::string>>& devices() const { return live().devices(); }
  void devices(std::optional<std::vector<std::string>> devices) {
    live().setDevices(std::move(devices));
  }
  /// The description's control schemes (it has none).
  const std::vector<gf::ControlScheme>& controlSchemes() const { return live().controlSchemes(); }
  bool Contains(const gf::Action& action) const { return live().contains(action); }
  /// "Move", "Land/Move" or an action id; nullptr, or `gf::ActionNotFound` with
  /// `throwIfNotFound`.
  gf::Action* FindAction(std::string_view actionNameOrId, bool throwIfNotFound = false) const {
    return live().findAction(actionNameOrId, throwIfNotFound);
  }
  /// The index in `bindings()` of the first binding matching `bindingMask`, with `action` set
  /// to its action; -1 and nullptr when none does.
  int FindBinding(const gf::BindingMask& bindingMask, gf::Action*& action) const {
    return live().findBinding(bindingMask, action);
  }
  /// Every binding of the set, in description order.
  std::vector<const gf::ActionBinding*> bindings() const { return live().bindings(); }
  LandActions Land() { return LandActions(*this); }

  // The action-collection interface, forwarded to the set; `actions` enumerates them.
  void enable() override { Enable(); }
  void disable() override { Disable(); }
  bool enabled() const override { return live().enabled(); }
  bool contains(const gf::Action& action) const override { return Contains(action); }
  std::vector<gf::Action*> actions() const override { return live().actions(); }
  gf::Action* findAction(std::string_view nameOrId, bool throwIfNotFound) const override {
    return FindAction(nameOrId, throwIfNotFound);
  }

private:
  friend class LandActions;

  gf::ActionSet& live() const {
    if (!m_asset) throw Disposed();
    return *m_asset;
  }
  /// One of the "Land" pointers below, checked for a live set first.
  template <class T> T& land(T* PlayerControls::*member) const {
    live();
    return *(this->*member);
  }

  std::unique_ptr<gf::ActionSet> m_asset;
  gf::ActionMap* m_Land;
  std::vector<ILandActions*> m_LandActionsCallbackInterfaces;
  gf::Action* m_Land_Move;
  gf::Action* m_Land_Jump;
  gf::Action* m_Land_sword;
  gf::Action* m_Land_dash;
  /// The twelve subscriptions of each registered instance.
  std::map<ILandActions*, std::vector<std::pair<gf::ActionEvent*, gf::ActionEvent::ListenerId>>>
      m_landSubscriptions;
};
