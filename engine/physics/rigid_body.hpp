#pragma once

#include <span>
#include <utility>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

class b2Body;

namespace gf {

class PhysicsWorld;
template <class T> class Schema;

/// How a body moves: by forces and contacts (dynamic), only by its velocity and moves
/// (kinematic), or not at all (static).
enum class BodyType { Dynamic, Kinematic, Static };

/// The names scene files use ("Dynamic", "Kinematic", "Static").
std::span<const std::pair<BodyType, const char*>> enumNames(BodyType);

/// What a `RigidBody` asks of its Box2D body, with the component's defaults.
struct BodySettings {
  BodyType type = BodyType::Dynamic;
  float mass = 1;
  float gravityScale = 1;
  float linearDamping = 0;
  float angularDamping = 0.05f;
  bool freezeRotation = false;
  bool operator==(const BodySettings&) const = default;
};

/// A body in the scene's physics world for its object; the colliders on the object and on
/// children without a body of their own are its shapes.
///
/// The body and the transform stay in step: a transform written by code (also through a moving
/// parent) moves the body before the next physics step, keeping its velocity; after each step
/// a moving body writes its position and its turn about z back to the transform.
///
/// The settings may be changed at any time and take effect before the next physics step. Units
/// are world units, seconds and degrees.
class RigidBody final : public Component {
public:
  static void describe(Schema<RigidBody>& s);

  /// May be switched at run time (a kinematic platform that starts to fall turns dynamic).
  BodyType bodyType() const { return m_settings.type; }
  void setBodyType(BodyType type);
  /// Total mass of a dynamic body, spread over its solid shapes.
  float mass() const { return m_settings.mass; }
  void setMass(float mass);
  /// Multiplies the world's gravity for this body.
  float gravityScale() const { return m_settings.gravityScale; }
  void setGravityScale(float scale);
  /// Slows the linear velocity (1/s).
  float linearDamping() const { return m_settings.linearDamping; }
  void setLinearDamping(float damping);
  /// Slows the angular velocity (1/s).
  float angularDamping() const { return m_settings.angularDamping; }
  void setAngularDamping(float damping);
  /// Keeps the body from turning under contacts and torques.
  bool freezeRotation() const { return m_settings.freezeRotation; }
  void setFreezeRotation(bool freeze);
  const BodySettings& settings() const { return m_settings; }

  /// Puts the body into the scene's physics world (and takes it out).
  void onEnable() override;
  void onDisable() override;

  /// Linear velocity in units per second; set at once.
  Vec2 velocity() const;
  void setVelocity(Vec2 velocity);
  /// Angular velocity in degrees per second, counter-clockwise.
  float angularVelocity() const;
  void setAngularVelocity(float degreesPerSecond);

  /// The body's world position (the object's x and y).
  Vec2 position() const;
  /// Moves the object and the body there at once (a teleport: nothing is hit on the way).
  void setPosition(Vec2 position);
  /// The body's turn about z in degrees.
  float rotation() const;
  /// Turns the object and the body to `degrees` about z at once.
  void setRotation(float degrees);

  /// Moves the body to `position` during the next physics step, pushing and hitting what is
  /// on the way (for dynamic bodies, contacts may stop it short). Its velocity is the same
  /// after that step as before, apart from what forces and contacts did. A static body (or one
  /// not in a world) is placed there at once.
  void movePosition(Vec2 position);
  /// Turns the body to `degrees` during the next physics step, as `movePosition` moves it.
  void moveRotation(float degrees);

  /// Adds a force (mass × units / s²) at the centre of mass, applied over the next step. No
  /// effect while the body is out of the world.
  void addForce(Vec2 force);
  /// Adds an impulse (mass × units / s) at the centre of mass: the velocity changes by
  /// impulse / mass at once. No effect while the body is out of the world.
  void addImpulse(Vec2 impulse);

private:
  friend class PhysicsWorld;

  // Writes go through the setters, so that the world looks at the settings only after one.
  void settingsWritten();

  BodySettings m_settings;
  PhysicsWorld* m_world = nullptr;
  int m_slot = -1;
  b2Body* m_body = nullptr;
  // Kept while the body is out of the world (object inactive, component disabled).
  Vec2 m_velocity;
  float m_angularVelocity = 0;
};

} // namespace gf
