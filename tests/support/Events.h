/*
 * Helpers that build events for tests and check what comes out of them.
 */
#pragma once

#include "core/Event.h"

#include <gmock/gmock.h>

namespace qv::test {

/// An event with just a position and an orientation.
inline Event poseEvent(const std::vector<float>& position, const std::vector<float>& orientation = {0, 0, 0, 1})
{
    Event event;
    event.setPosition(position);
    event.setOrientation(orientation);
    return event;
}

/// `EXPECT_THAT(event.getPosition(), isNear({1, 2, 3}))`
inline auto isNear(const std::vector<float>& expected, float tolerance = 1e-5f)
{
    // Pointwise also fails if the two sequences differ in length.
    return testing::Pointwise(testing::FloatNear(tolerance), expected);
}

// No parameter mentions T, so the caller has to name it, as in `valueOf<int>(event, name)`.
template <class T>
T valueOf(const Event& event, std::string_view name)
{
    return event.getAttribute<T>(static_cast<const T*>(nullptr), name);
}

} // namespace qv::test
