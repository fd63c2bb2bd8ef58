#include "engine/physics/Physics2D.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

Vector2 Physics2D::Gravity() {
    return PhysicsWorld::Prepared().Gravity();
}

void Physics2D::SetGravity(Vector2 gravity) {
    PhysicsWorld::Prepared().SetGravity(gravity);
}

int Physics2D::BodyCount() {
    return PhysicsWorld::Instance().BodyCount();
}

int Physics2D::EnabledBodyCount() {
    return PhysicsWorld::Instance().EnabledBodyCount();
}

int Physics2D::SimulatedBodyCount() {
    return PhysicsWorld::Instance().SimulatedBodyCount();
}

int Physics2D::ColliderCount() {
    return PhysicsWorld::Instance().Triggers().ProxyCount();
}

int Physics2D::TriggerPairCount() {
    return PhysicsWorld::Instance().Triggers().PairCount();
}

}  // namespace engine
