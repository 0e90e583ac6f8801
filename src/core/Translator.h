#pragma once

#include <map>
#include <string>
#include <string_view>
#include <typeinfo>

namespace qv {

/// Maps the platform's run-time type names to the generic type names that the event text form carries.
class Translator {
public:
    /// Throws std::runtime_error for a type that is not registered.
    std::string getGenericName(std::string_view runTimeName) const;

    /// Replaces an earlier name of the type.
    void registerTypeName(const std::string& genericName, const std::type_info& type);

    bool knowsType(std::string_view genericName) const;

private:
    std::map<std::string, std::string, std::less<>> genericNames;
};

} // namespace qv
