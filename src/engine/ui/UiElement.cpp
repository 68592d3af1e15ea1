/*
 * Tells whether a component is a UiElement, paying for a dynamic_cast just the first time a
 * concrete type turns up.
 */
#include "engine/ui/UiElement.h"

#include <typeinfo>
#include <vector>

namespace Engine {

const UiElement* UiElement::From(const Component& component)
{
    struct Known {
        const std::type_info* type;
        bool isElement;
    };
    static std::vector<Known> known;
    static std::size_t last = 0;

    const std::type_info* type = &typeid(component);
    // Tries the last matched entry before searching the list; the size check keeps index 0 from
    // being read while the list is empty.
    if (last < known.size() && known[last].type == type)
        return known[last].isElement ? static_cast<const UiElement*>(&component) : nullptr;
    for (std::size_t i = 0; i < known.size(); ++i) {
        if (known[i].type == type) {
            last = i;
            return known[i].isElement ? static_cast<const UiElement*>(&component) : nullptr;
        }
    }
    const auto* element = dynamic_cast<const UiElement*>(&component);
    known.push_back({type, element != nullptr});
    last = known.size() - 1;
    return element;
}

} // namespace Engine
