/*
 * Looks up single entities in the built filter by enumeration order; a query without a filter
 * behaves like an empty one, so First throws on it and FirstOrDefault returns a null entity.
 */
#include "ecs/ravi/Query.h"

#include <string>

namespace Ravi::Ecs {

ecs::Entity IQuery::First() const {
    ecs::Entity e = FirstOrDefault();
    if (e.IsNull()) throw InvalidOperationError("The source sequence is empty.");
    return e;
}

ecs::Entity IQuery::FirstOrDefault() const {
    if (!filter_) return {};
    for (std::size_t i = 0; i < filter_->Count(); ++i)
        if (ecs::Entity e = filter_->At(i)) return e;
    return {};
}

ecs::Entity IQuery::GetEntity(int position) const {
    if (position < 0) return {};
    // Without a filter the count is 0, so position 0 already throws.
    const std::size_t count = filter_ ? filter_->Count() : 0;
    if (static_cast<std::size_t>(position) >= count)
        throw std::out_of_range("Index was outside the bounds of the array: " + std::to_string(position));
    return filter_->At(static_cast<std::size_t>(position));
}

} // namespace Ravi::Ecs
