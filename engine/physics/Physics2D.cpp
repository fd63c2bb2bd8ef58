/*
 * Forwards the public physics settings and figures to the one PhysicsWorld. Gravity calls go
 * through Prepared() and the counts through Instance(); the collider and pair counts are read from
 * its trigger detector rather than from the bodies.
 */
#include "engine/physics/Physics2D.h"

#include "engine/physics/internal/PhysicsWorld.h"

namespace engine {

Vector2 Physics2D::Gravity() {
    return internal::PhysicsWorld::Prepared().Gravity();
}

void Physics2D::SetGravity(Vector2 gravity) {
    internal::PhysicsWorld::Prepared().SetGravity(gravity);
}

int Physics2D::BodyCount() {
    return internal::PhysicsWorld::Instance().BodyCount();
}

int Physics2D::EnabledBodyCount() {
    return internal::PhysicsWorld::Instance().EnabledBodyCount();
}

int Physics2D::SimulatedBodyCount() {
    return internal::PhysicsWorld::Instance().SimulatedBodyCount();
}

int Physics2D::ColliderCount() {
    return internal::PhysicsWorld::Instance().Triggers().ProxyCount();
}

int Physics2D::TriggerPairCount() {
    return internal::PhysicsWorld::Instance().Triggers().PairCount();
}

}  // namespace engine
