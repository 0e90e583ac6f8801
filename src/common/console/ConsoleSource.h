#pragma once

#include "core/EventCheck.h"
#include "core/SourceNode.h"

#include <array>

namespace qv {

/// A virtual tracker that the console's keys steer. An operation that changes the event marks the source; one that
/// meets an attribute that it cannot use does nothing.
class ConsoleSource final : public SourceNode {
public:
    ConsoleSource(int station, bool pen) : station(station), pen(pen) {}

    void move(const std::array<float, 3>& offset);
    /// Turns by the quaternion, about the axes of the world.
    void rotate(const std::array<float, 4>& rotation);
    /// Buttons count from 1.
    void toggleButton(int button);
    /// Inverts a bool, counts a char up, and adds the step to a floating value and ten times the step to an integer.
    void stepAttribute(const std::string& attribute, float step);

    const int station;
    /// Move keys press buttons instead.
    const bool pen;
    bool changed = false;

private:
    /// Marks the source if the attribute is usable.
    bool mayChange(Event::Standard attribute);

    EventCheck check;
};

} // namespace qv
