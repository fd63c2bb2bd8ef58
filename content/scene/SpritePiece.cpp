/*
 * Makes a child object and places it before adding its sprite renderer, then returns the renderer,
 * so callers can go on to set a draw mode or size and reach the object through it.
 */
#include "content/scene/SpritePiece.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"

namespace content {

engine::SpriteRenderer* SpritePiece(std::string name, engine::Transform* parent,
                                    engine::InternedString sprite, engine::Vector3 local, int order) {
    engine::GameObject* object = engine::GameObject::Create(std::move(name), parent);
    object->GetTransform()->SetLocalPosition(local);
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(sprite);
    renderer->SetSortingOrder(order);
    return renderer;
}

}  // namespace content
