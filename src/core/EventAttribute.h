#pragma once

#include "core/EventAttributeBase.h"
#include "core/ValueText.h"

namespace qv {

/// An attribute that holds a T. T needs a default constructor, assignment and the two stream operators, and must be
/// registered with Event::registerGenericTypeName before its first attribute is made.
template <class T>
class EventAttribute final : public EventAttributeBase {
public:
    EventAttribute() : genericTypeName(translator.getGenericName(typeid(T).name())) {}
    EventAttribute(const EventAttribute&) = delete;

    static EventAttributeBase* create() { return new EventAttribute; }

    T& get() { return value; }
    const T& get() const { return value; }
    void set(const T& newValue) { value = newValue; }

    EventAttribute& operator=(const EventAttributeBase& other) override
    {
        if (other.getType() == typeid(T))
            value = static_cast<const EventAttribute&>(other).value;
        return *this;
    }

    EventAttribute& operator=(const EventAttribute& other)
    {
        value = other.value;
        return *this;
    }

    std::ostream& serialize(std::ostream& out) const override
    {
        valueText::write(out, value);
        return out;
    }

    std::istream& deserialize(std::istream& in) override
    {
        valueText::read(in, value);
        return in;
    }

    const std::type_info& getType() const override { return typeid(T); }
    const std::string& getGenericTypeName() const override { return genericTypeName; }
    void appendText(std::string& text) const override { valueText::append(text, value); }
    bool parseText(std::string_view text) override { return valueText::parse(text, value); }

private:
    T value{};
    std::string genericTypeName;
};

} // namespace qv
