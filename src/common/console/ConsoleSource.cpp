/*
 * Changes the event of a virtual source in place and records whether there is something to emit.
 * Changes to position, orientation and buttons pass through mayChange, which checks the attribute
 * and sets the mark in one step. stepAttribute instead looks for a named attribute under one type
 * after another and lets overload resolution pick the matching way to advance it.
 */
#include "common/console/ConsoleSource.h"

#include "core/MathUtils.h"

#include <cstdint>

namespace qv {
namespace {

// bool and char also satisfy std::integral, but a plain function is preferred to an equally good
// template.
void advance(bool& value, float)
{
    value = !value;
}

void advance(char& value, float)
{
    ++value;
}

void advance(std::floating_point auto& value, float step)
{
    value += step;
}

/// Wraps around at the ends of the type's range.
template <std::integral T>
void advance(T& value, float step)
{
    // Keys can double the step without end.
    constexpr float largest = 0x1p62f;
    // Clamping comes first because converting a float beyond the range of int64 is undefined. The
    // unsigned sum wraps instead of overflowing: an unsigned char of 250 with step 1 becomes 260 -
    // 256 = 4.
    const auto whole = static_cast<std::int64_t>(std::clamp(step * 10, -largest, largest));
    value = static_cast<T>(static_cast<std::uint64_t>(value) + static_cast<std::uint64_t>(whole));
}

/// False unless the attribute is there and has one of the types.
template <class... Types>
bool advanceAttribute(Event& event, const std::string& name, float step)
{
    const auto tryType = [step](auto* value) {
        if (value)
            advance(*value, step);
        return value != nullptr;
    };
    // The fold stops at the first type that fits, so the value advances at most once.
    return (tryType(event.findAttribute<Types>(name)) || ...);
}

} // namespace

void ConsoleSource::move(const std::array<float, 3>& offset)
{
    if (mayChange(Event::Position))
        for (std::size_t axis = 0; axis < offset.size(); ++axis)
            event.getPosition()[axis] += offset[axis];
}

void ConsoleSource::rotate(const std::array<float, 4>& rotation)
{
    if (!mayChange(Event::Orientation))
        return;
    float turned[4];
    event.setOrientation(MathUtils::multiplyQuaternion(rotation.data(), event.getOrientation().data(), turned));
}

void ConsoleSource::toggleButton(int button)
{
    // Button 3 flips the bit of value 4, and the next call flips it back.
    if (mayChange(Event::Button))
        event.getButton() ^= 1 << (button - 1);
}

void ConsoleSource::stepAttribute(const std::string& attribute, float step)
{
    changed |= advanceAttribute<bool, char, int, short, long, unsigned char, unsigned, unsigned short, unsigned long,
                                float, double, long double>(event, attribute, step);
}

bool ConsoleSource::mayChange(Event::Standard attribute)
{
    const bool usable = check.accepts(event, attribute, "ConsoleSource");
    // An unusable attribute must not erase the mark of an earlier change.
    changed |= usable;
    return usable;
}

} // namespace qv
