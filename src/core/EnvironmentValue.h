#pragma once

#include <cstdlib>
#include <string>

namespace qv {

/// The value that an environment variable had at construction, or a default if it was not set.
class EnvironmentValue {
public:
    EnvironmentValue(const char* variable, std::string defaultValue) : value(std::move(defaultValue))
    {
        if (const char* found = std::getenv(variable))
            value = found;
    }

    std::string get() const { return value; }

private:
    std::string value;
};

} // namespace qv
