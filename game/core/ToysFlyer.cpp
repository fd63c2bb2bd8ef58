/*
 * Keeps one physics toy tumbling for decoration. SetSceneData looks up the toy's renderer and
 * body, and enabling the component starts an endless routine that changes the sprite, pushes the
 * body and waits a random time.
 */
#include "game/core/ToysFlyer.h"

#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Assert.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Random.h"
#include "game/core/CollectionExtension.h"

namespace Zentrik {

void ToysFlyer::SetSceneData(SceneData data) {
    ENGINE_ASSERT(data.toy != nullptr);
    _scene = std::move(data);
    // Runs after the move because it reads the toy from _scene.
    FindParts();
}

void ToysFlyer::FindParts() {
    _spriteRenderer = _scene.toy->GetComponent<engine::SpriteRenderer>();
    _rigidbody2D = _scene.toy->GetComponent<engine::Rigidbody2D>();
}

void ToysFlyer::OnEnable() {
    // The previous routine is stopped first, so enabling again never leaves two loops pushing the
    // same toy.
    StopRoutine(thread);
    thread = StartRoutine(FlyRoutine());
}

engine::Routine ToysFlyer::FlyRoutine() {
    for (;;) {
        if (_spriteRenderer != nullptr && !_scene.sprites.empty()) {
            _spriteRenderer->SetSprite(CollectionExtension::RandomElement(_scene.sprites));
        }
        if (_rigidbody2D != nullptr) {
            _rigidbody2D->AddTorque(2.0f);
            int a = engine::Random::Range(-2, 2);
            float r = engine::Random::Range(13.0f, 18.0f);
            // The upward push is r and the sideways push a multiple of it: a = -1 with r = 15
            // gives (-15, 15), and a = 0 goes straight up.
            _rigidbody2D->AddForce({r * static_cast<float>(a), r});
        }
        co_await engine::WaitForSeconds(engine::Random::Range(6.0f, 11.0f));
    }
}

}  // namespace Zentrik
