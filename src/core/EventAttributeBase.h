#pragma once

#include "core/Translator.h"

#include <iosfwd>
#include <map>
#include <string>
#include <string_view>
#include <typeinfo>

namespace qv {

/// One typed value of an event, and the registry of the value types. Only events create and delete attributes. The
/// registry has no lock: types are registered before any worker thread starts.
class EventAttributeBase {
public:
    /// Copies the value of an attribute of the same type, and ignores any other.
    virtual EventAttributeBase& operator=(const EventAttributeBase& other) = 0;
    virtual std::ostream& serialize(std::ostream& out) const = 0;
    virtual std::istream& deserialize(std::istream& in) = 0;
    virtual const std::type_info& getType() const = 0;
    virtual const std::string& getGenericTypeName() const = 0;

    // The value as it stands inside the event text form.
    virtual void appendText(std::string& text) const = 0;
    virtual bool parseText(std::string_view text) = 0;

protected:
    friend class Event;
    using Creator = EventAttributeBase* (*)();

    EventAttributeBase() = default;
    virtual ~EventAttributeBase() = default;

    static void registerType(const std::string& genericName, const std::type_info& type, Creator creator);

    // A new attribute that the caller owns. Both throw std::runtime_error for what is not registered.
    static EventAttributeBase* create(std::string_view genericName);
    static EventAttributeBase* create(const std::type_info& type);

    static std::map<std::string, Creator, std::less<>> creators;
    static Translator translator;
};

inline std::ostream& operator<<(std::ostream& out, const EventAttributeBase& attribute)
{
    return attribute.serialize(out);
}

inline std::istream& operator>>(std::istream& in, EventAttributeBase& attribute)
{
    return attribute.deserialize(in);
}

} // namespace qv
