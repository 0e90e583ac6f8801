#pragma once

#include "core/EventAttribute.h"

#include <iosfwd>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

/// One measurement: a time stamp and named, typed attributes, which the event owns and keeps in the byte order of
/// their names. A reference to a value is good until its attribute is deleted or replaced. An event has no lock, and
/// even its const getters can add an attribute, so one thread uses it at a time.
///
/// Asking for a missing attribute, or for one of another type, throws std::invalid_argument; creating one of a type
/// that is not registered throws std::runtime_error.
class Event {
public:
    /// The standard attributes, as bits of a set.
    enum Standard : unsigned {
        Position = 1,
        Orientation = 2,
        Confidence = 4,
        Button = 8,
        Pose = Position | Orientation,
        AllStandard = Pose | Confidence | Button,
    };

    /// What a query answers when it has no event. Shared by all, and to be treated as read-only.
    static Event null;

    /// Milliseconds on the clock of OSUtils::currentTime.
    double time;

    /// Without attributes, stamped now.
    Event();
    Event(const Event& other);
    Event(Event&& other) noexcept;
    /// Allocates nothing when this event already has the other's attributes.
    Event& operator=(const Event& other);
    Event& operator=(Event&& other) noexcept;
    ~Event();

    void timeStamp();

    // The standard attributes. A getter adds a missing one with its default. A setter leaves an attribute of another
    // type as it is. An event from outside can hold other types and shorter vectors: see EventCheck.

    /// x, y, z; 0 0 0 by default.
    std::vector<float>& getPosition() { return cached.position ? *cached.position : addPosition(); }
    /// A quaternion x, y, z, w; 0 0 0 1 by default.
    std::vector<float>& getOrientation() { return cached.orientation ? *cached.orientation : addOrientation(); }
    /// 1 by default.
    float& getConfidence() { return cached.confidence ? *cached.confidence : addConfidence(); }
    /// A bit for each button; 0 by default.
    unsigned short& getButton() { return cached.button ? *cached.button : addButton(); }
    const std::vector<float>& getPosition() const { return unconst().getPosition(); }
    const std::vector<float>& getOrientation() const { return unconst().getOrientation(); }
    const float& getConfidence() const { return unconst().getConfidence(); }
    const unsigned short& getButton() const { return unconst().getButton(); }

    void setPosition(const std::vector<float>& position);
    void setPosition(const float* xyz);
    void setOrientation(const std::vector<float>& orientation);
    void setOrientation(const float* xyzw);
    void setConfidence(const float& confidence);
    void setButton(const unsigned short& button);

    /// The set of standard attributes that are present but have another type or too few values.
    unsigned getUnusable() const
    {
        unsigned unusable = cached.mistyped;
        if (cached.position && cached.position->size() < 3)
            unusable |= Position;
        if (cached.orientation && cached.orientation->size() < 4)
            unusable |= Orientation;
        return unusable;
    }

    // Access by value type.

    /// The value, or null when the attribute is missing or has another type.
    template <class T>
    T* findAttribute(std::string_view name)
    {
        return valueOf<T>(find(name));
    }

    template <class T>
    const T* findAttribute(std::string_view name) const
    {
        return valueOf<T>(find(name));
    }

    /// The first argument only selects T.
    template <class T>
    T& getAttribute(const T*, std::string_view name)
    {
        return checkedValueOf<T>(at(name), name);
    }

    template <class T>
    const T& getAttribute(const T*, std::string_view name) const
    {
        return checkedValueOf<T>(at(name), name);
    }

    /// Adds a missing attribute with the default.
    template <class T>
    T& getAttribute(std::string_view name, const T& defaultValue)
    {
        addAttribute(name, defaultValue);
        return checkedValueOf<T>(at(name), name);
    }

    /// False if the name is taken.
    template <class T>
    bool addAttribute(std::string_view name, const T& value)
    {
        return !hasAttribute(name) && setAttribute(name, value);
    }

    /// Adds the attribute if it is missing. False if it has another type.
    template <class T>
    bool setAttribute(std::string_view name, const T& value)
    {
        T* stored = valueOf<T>(&findOrAdd(name, typeid(T)));
        if (stored)
            *stored = value;
        return stored != nullptr;
    }

    // Access by name and text.

    int getSize() const { return static_cast<int>(attributes.size()); }
    bool hasAttribute(std::string_view name) const { return find(name) != nullptr; }
    bool delAttribute(std::string_view name);
    /// False if the old name is missing or the new one is taken.
    bool renAttribute(std::string_view oldName, std::string_view newName);
    void clearAttributes();

    /// False, and nothing is added, if the name is taken or the text does not parse.
    bool addAttribute(std::string_view typeName, std::string_view name, std::string_view valueText);
    /// An existing attribute keeps its type. A new one stays even if the text does not parse, which answers false.
    bool setAttribute(std::string_view typeName, std::string_view name, std::string_view valueText);

    std::string getAttributeValueString(std::string_view name) const;
    const std::string& getAttributeTypeName(std::string_view name) const { return at(name).getGenericTypeName(); }
    const std::type_info& getAttributeType(std::string_view name) const { return at(name).getType(); }
    const std::string& getAttributeName(int index) const;
    int getAttributeIndex(std::string_view name) const;

    // Copying some of another event's attributes. The time stamp stays.

    /// Every attribute but the standard ones. Attributes that the other event lacks stay.
    void copyAllButStdAttr(const Event& other);
    /// The standard attributes of the set, with their types. For one that the other event lacks this event gets the
    /// default, and the other stays without it.
    void copyStandard(const Event& other, unsigned which = AllStandard);
    /// One attribute, with its type. False if the other event lacks it.
    bool copyAttribute(const Event& other, std::string_view name);
    /// As assignment does, except that the named attributes stay as they are here, present or not.
    void assignAttributesExcept(const Event& other, std::span<const std::string> kept);

    // The registry of attribute types, shared by all events.

    /// The name must hold none of '.', '#' and '='.
    template <class T>
    static void registerGenericTypeName(const T*, const std::string& genericName)
    {
        EventAttributeBase::registerType(genericName, typeid(T), &EventAttribute<T>::create);
    }

    static void registerAllKnownTypes();
    static bool knowsType(std::string_view typeName);

    // The text form of recordings and datagrams: {1000.250000-1<37:vector<float>.position#11=[3:1.5;2;3]}.
    // Reading replaces the attributes; after a failure the event has those that came before the fault.

    void serialize(std::ostream& out) const;
    std::string serialize() const;
    /// Allocates nothing once the text has room.
    void appendText(std::string& text) const;

    /// Also consumes the byte after the closing brace. The stream fails if that is missing or the text is not valid.
    std::istream& deserialize(std::istream& in);
    void deserialize(const std::string& text) { parseText(text); }
    /// Whether the text was valid. Allocates nothing when the event already has the attributes of the text.
    bool parseText(std::string_view text);

    /// A line for the time stamp and one for each attribute.
    std::string getPrintOut() const;
    /// Logs getPrintOut.
    void printout() const;

private:
    struct Deleter {
        void operator()(EventAttributeBase* attribute) const { delete attribute; }
    };
    using Attribute = std::unique_ptr<EventAttributeBase, Deleter>;
    using Attributes = std::map<std::string, Attribute, std::less<>>;

    /// Shortcuts to the standard attributes, renewed whenever attributes come or go.
    struct Cache {
        std::vector<float>* position = nullptr;
        std::vector<float>* orientation = nullptr;
        float* confidence = nullptr;
        unsigned short* button = nullptr;
        unsigned mistyped = 0;
        unsigned present = 0;
    };

    template <class T>
    static T* valueOf(EventAttributeBase* attribute)
    {
        if (!attribute || attribute->getType() != typeid(T))
            return nullptr;
        return &static_cast<EventAttribute<T>*>(attribute)->get();
    }

    template <class T>
    static T& checkedValueOf(EventAttributeBase& attribute, std::string_view name)
    {
        T* value = valueOf<T>(&attribute);
        if (!value)
            throwWrongType(name, typeid(T));
        return *value;
    }

    [[noreturn]] static void throwWrongType(std::string_view name, const std::type_info& type);

    /// Safe because the members that the standard getters change are mutable.
    Event& unconst() const { return const_cast<Event&>(*this); }

    std::vector<float>& addPosition();
    std::vector<float>& addOrientation();
    float& addConfidence();
    unsigned short& addButton();

    EventAttributeBase* find(std::string_view name) const;
    EventAttributeBase& at(std::string_view name) const;
    EventAttributeBase& findOrAdd(std::string_view name, const std::type_info& type);
    EventAttributeBase& store(std::string_view name, Attribute attribute);
    void copyInto(std::string_view name, const EventAttributeBase& original);
    bool assignValuesInPlace(const Event& other);
    void renewCache() noexcept;

    void appendText(std::string& text, int timeDecimals) const;
    bool readText(std::istream& in);
    bool parseItems(std::string_view items, unsigned count);

    mutable Attributes attributes;
    mutable Cache cached;
};

std::ostream& operator<<(std::ostream& out, const Event& event);
std::istream& operator>>(std::istream& in, Event& event);

} // namespace qv
