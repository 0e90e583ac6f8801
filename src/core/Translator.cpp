/*
 * Keeps one generic name for each run-time type name and throws when a lookup finds none. No lock
 * is taken here, so a new or changed name must be registered before other threads read.
 */
#include "core/Translator.h"

#include <algorithm>
#include <stdexcept>

namespace qv {

std::string Translator::getGenericName(std::string_view runTimeName) const
{
    const auto found = genericNames.find(runTimeName);
    if (found == genericNames.end())
        throw std::runtime_error("unregistered type '" + std::string(runTimeName) +
                                 "' - please register new types using Event::registerGenericTypeName<>() to fix "
                                 "this problem");
    return found->second;
}

void Translator::registerTypeName(const std::string& genericName, const std::type_info& type)
{
    // Registering the same again must not write: another context's threads may be reading.
    std::string& name = genericNames[type.name()];
    if (name != genericName)
        name = genericName;
}

// The map is ordered by run-time name, so a search by generic name has to scan the entries.
bool Translator::knowsType(std::string_view genericName) const
{
    return std::ranges::any_of(genericNames, [&](const auto& entry) { return entry.second == genericName; });
}

} // namespace qv
