#pragma once

namespace engine {
class Scene;
}

namespace Orvex {
class ServiceProvider;
}

namespace content {

// Builds the boot scene's service objects: the ServiceProvider object with the connectivity checker,
// and one child object per service, so that keeping the provider across scene loads keeps them all.
// The provider's boot routine starts as the object activates, at the end of Build.
class ServicesBuilder {
public:
    static Orvex::ServiceProvider* Build(engine::Scene& scene);
};

}  // namespace content
