#include "core/EventAttributeBase.h"

#include <stdexcept>

namespace qv {

std::map<std::string, EventAttributeBase::Creator, std::less<>> EventAttributeBase::creators;
Translator EventAttributeBase::translator;

void EventAttributeBase::registerType(const std::string& genericName, const std::type_info& type, Creator creator)
{
    // Registering the same again must not write: another context's threads may be reading.
    Creator& entry = creators[genericName];
    if (entry != creator)
        entry = creator;
    translator.registerTypeName(genericName, type);
}

EventAttributeBase* EventAttributeBase::create(std::string_view genericName)
{
    const auto found = creators.find(genericName);
    if (found == creators.end())
        throw std::runtime_error("Unregistered type '" + std::string(genericName) +
                                 "' - please register new types using Event::registerGenericTypeName<>() or "
                                 "Event::registerAllKnownTypes() to fix this problem.");
    return found->second();
}

EventAttributeBase* EventAttributeBase::create(const std::type_info& type)
{
    return create(translator.getGenericName(type.name()));
}

} // namespace qv
