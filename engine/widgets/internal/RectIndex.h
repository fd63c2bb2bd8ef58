#pragma once

#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class RectTransform;

namespace internal {

// Every live RectTransform, kept by its object's name so widget lookups by name look at a few
// candidates instead of whole scenes. A RectTransform joins when it is built (its object is not known
// yet: it is keyed at the next lookup), follows its object's renames and leaves when it is freed.
// Activity, parents and order are not kept: lookups check them on the candidates.
class RectIndex {
public:
    static void Add(RectTransform* rect);
    static void Remove(RectTransform* rect);
    // The RectTransforms whose object is named `name`, in no set order. Valid until a RectTransform
    // is built or freed or an object is renamed.
    static const std::vector<RectTransform*>& Named(std::string_view name);

private:
    static void Renamed(GameObject* object);
    static void KeyNewcomers();
    // Under its object's present name.
    static void File(RectTransform* rect);
};

}  // namespace internal
}  // namespace engine
