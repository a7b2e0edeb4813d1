/*
 * Builds the keyboard action set from embedded JSON and routes its events to ILandActions
 * handlers. The constructor parses the text and looks up the map and its four actions; LandActions
 * is a view that reaches them through its m_Wrapper. AddCallbacks subscribes an instance and
 * records each event with its id in the wrapper, and removal uses those records to detach it. Two
 * containers are kept in step: the list of registered instances and the map of their
 * subscriptions. Dispose drops both together with the set.
 */
#include "game/player/PlayerControls.hpp"

#include <algorithm>

#include "engine/input/action_module.hpp"

// The names here are the keys the constructor looks up, so renaming Land or one of its actions
// means changing both places. Bindings refer to actions by name too. Move is a composite of two
// keys, a for the negative side and d for the positive; space, f and e drive Jump, sword and dash.
const char* const PlayerControls::kDescription = R"json({
    "name": "PlayerControls",
    "maps": [
        {
            "name": "Land",
            "id": "aefcae39-6975-4f6b-87c1-d733ed548a48",
            "actions": [
                {
                    "name": "Move",
                    "type": "Value",
                    "id": "4ecbd5d8-e89b-4fc4-9c25-d52bcde5a63e",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "Press(behavior=2)",
                    "initialStateCheck": true
                },
                {
                    "name": "Jump",
                    "type": "Button",
                    "id": "3dbc2b36-12a9-4e96-9a0d-00ccf42c740b",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                },
                {
                    "name": "sword",
                    "type": "Button",
                    "id": "ce75967c-688c-4349-bdfa-da7b8d3b7325",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                },
                {
                    "name": "dash",
                    "type": "Button",
                    "id": "85dfde6b-cc09-4306-9a7d-b24de4671701",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                }
            ],
            "bindings": [
                {
                    "name": "",
                    "id": "05578859-d674-4563-b581-a160a00cb842",
                    "path": "",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Move",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "1D Axis",
                    "id": "75a84c50-0ac0-4f12-9183-a9ac751c28f2",
                    "path": "1DAxis",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Move",
                    "isComposite": true,
                    "isPartOfComposite": false
                },
                {
                    "name": "negative",
                    "id": "b04eec3c-1c0b-4548-8b30-ab2d7b1f935d",
                    "path": "<Keyboard>/a",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Move",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "positive",
                    "id": "a393c4c5-a0e3-416a-8154-d8182c9c1d1e",
                    "path": "<Keyboard>/d",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Move",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "",
                    "id": "ec763ed6-e582-426e-8296-900d5aebce3e",
                    "path": "<Keyboard>/space",
                    "interactions": "Press",
                    "processors": "",
                    "groups": "",
                    "action": "Jump",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "c759c5e6-aa50-4a01-969e-593e3fa07f18",
                    "path": "<Keyboard>/f",
                    "interactions": "Press",
                    "processors": "",
                    "groups": "",
                    "action": "sword",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "81a4fcc3-6a2c-474b-a090-33fa10ad9b30",
                    "path": "<Keyboard>/e",
                    "interactions": "Press",
                    "processors": "",
                    "groups": "",
                    "action": "dash",
                    "isComposite": false,
                    "isPartOfComposite": false
                }
            ]
        }
    ],
    "controlSchemes": []
})json";

PlayerControls::PlayerControls(gf::Engine& engine) : PlayerControls(engine, kDescription) {}

// Members initialise in the order of their declaration, so m_asset has to be declared ahead of
// m_Land, and m_Land ahead of the actions found in it. A description passed in here needs a Land
// map with all four actions.
PlayerControls::PlayerControls(gf::Engine& engine, const std::string& description)
    : m_asset(gf::ActionSet::parse(engine, description, "PlayerControls")),
      m_Land(m_asset->findMap("Land", true)), m_Land_Move(m_Land->findAction("Move", true)),
      m_Land_Jump(m_Land->findAction("Jump", true)),
      m_Land_sword(m_Land->findAction("sword", true)),
      m_Land_dash(m_Land->findAction("dash", true)) {}

PlayerControls::~PlayerControls() = default;

void PlayerControls::Dispose() {
  // The subscriptions die with the set's events.
  m_landSubscriptions.clear();
  m_LandActionsCallbackInterfaces.clear();
  m_asset.reset();
}

// These accessors pass a pointer to member, so the action is chosen here and fetched through the
// wrapper at the time of the call.
gf::Action& LandActions::Move() const { return m_Wrapper->land(&PlayerControls::m_Land_Move); }
gf::Action& LandActions::Jump() const { return m_Wrapper->land(&PlayerControls::m_Land_Jump); }
gf::Action& LandActions::sword() const { return m_Wrapper->land(&PlayerControls::m_Land_sword); }
gf::Action& LandActions::dash() const { return m_Wrapper->land(&PlayerControls::m_Land_dash); }
gf::ActionMap& LandActions::Get() const { return m_Wrapper->land(&PlayerControls::m_Land); }
void LandActions::Enable() const { Get().enable(); }
void LandActions::Disable() const { Get().disable(); }
bool LandActions::enabled() const { return Get().enabled(); }

// Subscribes instance to three events of four actions, 12 subscriptions in all. The handlers
// capture the bare pointer, so the instance must be removed before it is destroyed.
void LandActions::AddCallbacks(ILandActions* instance) const {
  auto& list = m_Wrapper->m_LandActionsCallbackInterfaces;
  // A null or already registered instance is ignored; a second set of subscriptions would call
  // each handler twice per event.
  if (!instance || std::find(list.begin(), list.end(), instance) != list.end()) return;
  list.push_back(instance);

  using Handler = void (ILandActions::*)(const gf::ActionContext&);
  const std::pair<gf::Action*, Handler> routes[] = {{&Move(), &ILandActions::OnMove},
                                                    {&Jump(), &ILandActions::OnJump},
                                                    {&sword(), &ILandActions::OnSword},
                                                    {&dash(), &ILandActions::OnDash}};
  // Creates the entry on first use, keyed by the instance so that its subscriptions can be found
  // again on removal.
  auto& subscriptions = m_Wrapper->m_landSubscriptions[instance];
  for (const auto& [action, route] : routes) {
    // A named copy: lambdas cannot capture structured bindings before clang 16.
    const Handler handler = route;
    const auto call = [instance, handler](const gf::ActionContext& c) { (instance->*handler)(c); };
    // One handler serves all three events: OnJump runs when the action starts, is performed and is
    // canceled.
    for (gf::ActionEvent* event : {&action->started(), &action->performed(), &action->canceled()})
      subscriptions.emplace_back(event, event->add(call));
  }
}

// Detaches the events but leaves the registered list alone, so the caller must update the list
// itself. SetCallbacks depends on this, as it calls in while looping over that list.
void LandActions::UnregisterCallbacks(ILandActions* instance) const {
  auto it = m_Wrapper->m_landSubscriptions.find(instance);
  if (it == m_Wrapper->m_landSubscriptions.end()) return;
  for (const auto& [event, id] : it->second)
    event->remove(id);
  // Erased after the loop, which still reads the ids through it.
  m_Wrapper->m_landSubscriptions.erase(it);
}

void LandActions::RemoveCallbacks(ILandActions* instance) const {
  auto& list = m_Wrapper->m_LandActionsCallbackInterfaces;
  auto it = std::find(list.begin(), list.end(), instance);
  // An instance that was not registered, null included, ends here.
  if (it == list.end()) return;
  list.erase(it);
  UnregisterCallbacks(instance);
}

// Makes instance the sole receiver: with A and B registered, passing C detaches both and leaves
// C's 12 subscriptions. Passing null detaches everyone and adds nobody.
void LandActions::SetCallbacks(ILandActions* instance) const {
  auto& list = m_Wrapper->m_LandActionsCallbackInterfaces;
  for (ILandActions* registered : list)
    UnregisterCallbacks(registered);
  // Cleared before AddCallbacks, which would otherwise find an instance that was already
  // registered and skip it, leaving it with no subscriptions.
  list.clear();
  AddCallbacks(instance);
}
