#pragma once

#include "core/ProcessingNode.h"

#include <array>
#include <bitset>
#include <string>
#include <string_view>

namespace qv {

/// Rewrites the low eight bits of the button word in stages: valid transitions, inversion, mask, map. It clears the
/// high bits, and traces every stage on standard output.
class ButtonFilterNode : public ProcessingNode {
public:
    /// Character i of each text concerns bit i. The last three texts put bits into groups, by a digit from 0 to 7,
    /// and count only if validTrans and radioButtons both have eight characters.
    ButtonFilterNode(std::string_view buttonMask, std::string_view buttonMap, std::string_view invert,
                     std::string_view validTrans, std::string_view radioButtons,
                     std::string_view setButtonOnValidTrans);

    void onEventGenerated(Event& event, Node& generator) override;

private:
    static constexpr std::size_t width = 8;
    using Bits = std::bitset<width>;
    /// For each digit, the bits that a text marks with it.
    using Groups = std::array<Bits, width>;

    static Groups readGroups(std::string_view text);
    static Bits membersOf(const Groups& groups);

    Bits filter(Bits pressed);
    Bits traced(std::string_view label, Bits bits);

    Bits mask;
    Bits inverted;
    /// For each bit of the result, the bits that are mapped to it.
    Groups sources;
    Groups transitions{};
    Groups clearedWhenPressed{};
    Groups setWhenReleased{};
    std::string trace;
    Event output;
};

} // namespace qv
