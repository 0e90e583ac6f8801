#pragma once

#include <string>

namespace qv::test {

/// The text that the action throws; empty if it throws nothing.
std::string thrownBy(auto action)
{
    try {
        action();
    } catch (const std::string& text) {
        return text;
    }
    return {};
}

} // namespace qv::test
