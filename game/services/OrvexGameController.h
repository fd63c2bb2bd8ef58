#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

namespace Orvex {

// Base of the one live game controller; a second one destroys its own object.
class OrvexGameController : public engine::Component {
public:
    // The live controller, or null.
    static OrvexGameController* BaseInstance() { return _baseInstance.Get(); }

    void Awake() override;
    virtual void PauseGame() = 0;
    virtual void ResumeGame() = 0;

private:
    inline static engine::Ref<OrvexGameController> _baseInstance;
};

// A game controller reached as its own type.
template <class T>
class GameControllerBase : public OrvexGameController {
public:
    static T* Instance() { return dynamic_cast<T*>(BaseInstance()); }
};

}  // namespace Orvex
