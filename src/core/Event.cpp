/*
 * Keeps an event's attributes in a sorted map that owns them, with typed shortcuts to the standard
 * ones so that their getters need no lookup. New attributes enter through store, which renews the
 * shortcuts when the name is standard; code that erases or renames entries brings them up to date
 * itself. Copying overwrites a value in place where name and type agree, which keeps references
 * and shortcuts good, and creates a new attribute otherwise.
 */
#include "core/Event.h"

#include "core/OSUtils.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <utility>

namespace qv {
namespace {

constexpr std::string_view positionName = "position";
constexpr std::string_view orientationName = "orientation";
constexpr std::string_view confidenceName = "confidence";
constexpr std::string_view buttonName = "button";

constexpr std::initializer_list<float> defaultPosition{0, 0, 0};
constexpr std::initializer_list<float> defaultOrientation{0, 0, 0, 1};
constexpr float defaultConfidence = 1;
constexpr unsigned short defaultButton = 0;

// Has to cover the names that renewCache looks up, because store renews the shortcuts for these
// names only.
bool isStandard(std::string_view name)
{
    return name == positionName || name == orientationName || name == confidenceName || name == buttonName;
}

[[noreturn]] void throwMissing(std::string_view name)
{
    throw std::invalid_argument("event does not have attribute called '" + std::string(name) + "'");
}

bool readValue(EventAttributeBase& attribute, std::string_view text)
{
    // Reaching the end of the text is no failure here: fail() ignores the end-of-file bit.
    std::istringstream in = valueText::inputStream(text);
    return !attribute.deserialize(in).fail();
}

template <class T>
void registerAs(const char* genericName)
{
    Event::registerGenericTypeName<T>(nullptr, genericName);
}

} // namespace

Event Event::null;

Event::Event() : time(OSUtils::currentTime()) {}

Event::Event(const Event& other) : time(other.time)
{
    assignAttributesExcept(other, {});
}

// Moving a map leaves its nodes where they are, so the shortcuts stay good in the new event. The
// other event must lose its own, or they would point into attributes it no longer owns.
Event::Event(Event&& other) noexcept
    : time(other.time), attributes(std::exchange(other.attributes, {})), cached(std::exchange(other.cached, {}))
{}

Event::~Event() = default;

Event& Event::operator=(const Event& other)
{
    if (this == &other)
        return *this;
    time = other.time;
    if (!assignValuesInPlace(other))
        assignAttributesExcept(other, {});
    return *this;
}

Event& Event::operator=(Event&& other) noexcept
{
    time = other.time;
    // The other event ends up with this one's former attributes, and so has to take the matching
    // shortcuts too. Its time stays.
    std::swap(attributes, other.attributes);
    std::swap(cached, other.cached);
    return *this;
}

void Event::timeStamp()
{
    time = OSUtils::currentTime();
}

std::vector<float>& Event::addPosition()
{
    // Reached when the shortcut is null, so the attribute is either missing or of another type. A
    // missing one is added, and store sets the shortcut; one of another type is left alone and
    // getAttribute throws.
    return getAttribute(positionName, std::vector<float>(defaultPosition));
}

std::vector<float>& Event::addOrientation()
{
    return getAttribute(orientationName, std::vector<float>(defaultOrientation));
}

float& Event::addConfidence()
{
    return getAttribute(confidenceName, defaultConfidence);
}

unsigned short& Event::addButton()
{
    return getAttribute(buttonName, defaultButton);
}

void Event::setPosition(const std::vector<float>& position)
{
    // Without this test the getter would throw for an attribute of another type, where a setter is
    // to do nothing.
    if (!(cached.mistyped & Position))
        getPosition() = position;
}

void Event::setPosition(const float* xyz)
{
    if (!(cached.mistyped & Position))
        getPosition() = {xyz[0], xyz[1], xyz[2]};
}

void Event::setOrientation(const std::vector<float>& orientation)
{
    if (!(cached.mistyped & Orientation))
        getOrientation() = orientation;
}

void Event::setOrientation(const float* xyzw)
{
    if (!(cached.mistyped & Orientation))
        getOrientation() = {xyzw[0], xyzw[1], xyzw[2], xyzw[3]};
}

void Event::setConfidence(const float& confidence)
{
    if (!(cached.mistyped & Confidence))
        getConfidence() = confidence;
}

void Event::setButton(const unsigned short& button)
{
    if (!(cached.mistyped & Button))
        getButton() = button;
}

bool Event::delAttribute(std::string_view name)
{
    const auto found = attributes.find(name);
    if (found == attributes.end())
        return false;
    attributes.erase(found);
    // Until this call a shortcut to the erased attribute would dangle.
    renewCache();
    return true;
}

bool Event::renAttribute(std::string_view oldName, std::string_view newName)
{
    const auto found = attributes.find(oldName);
    // Renaming an attribute to its present name also answers false, since that name is taken.
    if (found == attributes.end() || hasAttribute(newName))
        return false;
    // Built before the entry leaves the map: if this allocation threw after the extraction, the
    // attribute would be lost.
    std::string key(newName);
    auto entry = attributes.extract(found);
    entry.key() = std::move(key);
    attributes.insert(std::move(entry));
    // The entry itself is relinked, so references to its value hold, but a rename can give or take
    // a standard name: "position" renamed to "p" loses its shortcut.
    renewCache();
    return true;
}

void Event::clearAttributes()
{
    attributes.clear();
    cached = {};
}

bool Event::addAttribute(std::string_view typeName, std::string_view name, std::string_view valueText)
{
    if (hasAttribute(name))
        return false;
    Attribute attribute(EventAttributeBase::create(typeName));
    // Parsed before it is stored, so a bad text leaves the event as it was.
    if (!readValue(*attribute, valueText))
        return false;
    store(name, std::move(attribute));
    return true;
}

bool Event::setAttribute(std::string_view typeName, std::string_view name, std::string_view valueText)
{
    EventAttributeBase* existing = find(name);
    // The type name is used only for a new attribute; for an existing one it is not even checked.
    return readValue(existing ? *existing : store(name, Attribute(EventAttributeBase::create(typeName))), valueText);
}

std::string Event::getAttributeValueString(std::string_view name) const
{
    std::string text;
    at(name).appendText(text);
    return text;
}

const std::string& Event::getAttributeName(int index) const
{
    if (index < 0 || index >= getSize())
        throw std::invalid_argument("event has no attribute with index '" + std::to_string(index) +
                                    "', check size using Event::size() before access by index!");
    // Walks from the start, so the cost grows with the index. Indices follow the sorted names:
    // with "button" and "position", 0 is "button" and 1 is "position", and adding "confidence"
    // moves "position" to 2.
    return std::next(attributes.begin(), index)->first;
}

int Event::getAttributeIndex(std::string_view name) const
{
    const auto found = attributes.find(name);
    if (found == attributes.end())
        throwMissing(name);
    return static_cast<int>(std::distance(attributes.begin(), found));
}

void Event::copyAllButStdAttr(const Event& other)
{
    // Present has a bit for each standard attribute, mistyped ones included. With position and
    // orientation it is 1 | 2 = 3, which has two bits, so a size of 2 means there is nothing else
    // to copy.
    if (other.getSize() == std::popcount(other.cached.present))
        return;
    for (const auto& [name, attribute] : other.attributes)
        if (!isStandard(name))
            copyInto(name, *attribute);
}

void Event::copyStandard(const Event& other, unsigned which)
{
    const auto copy = [&]<class T>(T* Cache::*shortcut, std::string_view name, Standard bit, auto fallback) {
        if (!(which & bit))
            return;
        // The other event has no typed shortcut for this one, so it is copied by name, which
        // brings its type along.
        if (other.cached.mistyped & bit) {
            copyAttribute(other, name);
            return;
        }
        // Null can only mean missing here, as the mistyped case has returned.
        const T* original = other.cached.*shortcut;
        // Also true if this event holds the name with another type. The store replaces that
        // attribute and renews the cache, so the shortcut is set for the assignment below.
        if (!(cached.*shortcut))
            store(name, Attribute(EventAttributeBase::create(typeid(T))));
        if (original)
            *(cached.*shortcut) = *original;
        else
            *(cached.*shortcut) = fallback;
    };
    copy(&Cache::position, positionName, Position, defaultPosition);
    copy(&Cache::orientation, orientationName, Orientation, defaultOrientation);
    copy(&Cache::confidence, confidenceName, Confidence, defaultConfidence);
    copy(&Cache::button, buttonName, Button, defaultButton);
}

bool Event::copyAttribute(const Event& other, std::string_view name)
{
    const EventAttributeBase* original = other.find(name);
    if (original)
        copyInto(name, *original);
    return original != nullptr;
}

void Event::assignAttributesExcept(const Event& other, std::span<const std::string> kept)
{
    // A kept name is neither erased nor overwritten. If this event has a, b and c, the other has
    // b, c and d, and c is kept, then a goes, b is overwritten, d is added and c stays as it was.
    const auto isKept = [kept](const std::string& name) { return std::ranges::find(kept, name) != kept.end(); };
    const auto isSurplus = [&](const auto& entry) { return !other.hasAttribute(entry.first) && !isKept(entry.first); };

    // The shortcuts are renewed at once because the loop below does so only when it stores a
    // standard attribute, and an erased one would leave a dangling pointer.
    if (std::erase_if(attributes, isSurplus) > 0)
        renewCache();
    for (const auto& [name, attribute] : other.attributes)
        if (!isKept(name))
            copyInto(name, *attribute);
}

void Event::registerAllKnownTypes()
{
    // These names appear in the text form of events, so changing one makes existing recordings
    // name a type that is not registered.
    registerAs<bool>("bool");
    registerAs<char>("char");
    registerAs<signed char>("signed_char");
    registerAs<unsigned char>("unsigned_char");
    registerAs<int>("int");
    registerAs<long>("long");
    registerAs<short>("short");
    registerAs<unsigned int>("unsigned_int");
    registerAs<unsigned long>("unsigned_long");
    registerAs<unsigned short>("unsigned_short");
    registerAs<double>("double");
    registerAs<long double>("long_double");
    registerAs<float>("float");
    registerAs<std::string>("string");
    registerAs<std::vector<float>>("vector<float>");
}

bool Event::knowsType(std::string_view typeName)
{
    return EventAttributeBase::translator.knowsType(typeName);
}

void Event::throwWrongType(std::string_view name, const std::type_info& type)
{
    // The text of type.name() depends on the compiler and may not be the registered name.
    throw std::invalid_argument("attribute called '" + std::string(name) + "' is not of type '" + type.name() + "'");
}

EventAttributeBase* Event::find(std::string_view name) const
{
    // The map's transparent comparison looks up a string_view without building a std::string.
    const auto found = attributes.find(name);
    return found == attributes.end() ? nullptr : found->second.get();
}

EventAttributeBase& Event::at(std::string_view name) const
{
    EventAttributeBase* attribute = find(name);
    if (!attribute)
        throwMissing(name);
    return *attribute;
}

EventAttributeBase& Event::findOrAdd(std::string_view name, const std::type_info& type)
{
    EventAttributeBase* existing = find(name);
    // An existing attribute is returned whatever its type, so callers must check that before they
    // use the value.
    return existing ? *existing : store(name, Attribute(EventAttributeBase::create(type)));
}

EventAttributeBase& Event::store(std::string_view name, Attribute attribute)
{
    // Replacing an attribute destroys the old one and ends references to its value. Other entries
    // do not move, so a name that is not standard leaves the shortcuts good.
    const auto stored = attributes.insert_or_assign(std::string(name), std::move(attribute)).first;
    if (isStandard(name))
        renewCache();
    return *stored->second;
}

void Event::copyInto(std::string_view name, const EventAttributeBase& original)
{
    EventAttributeBase* target = find(name);
    // The assignment below needs equal types. An attribute of another type is therefore replaced
    // by a fresh one, while one of the same type stays where it is.
    if (!target || target->getType() != original.getType())
        target = &store(name, Attribute(EventAttributeBase::create(original.getGenericTypeName())));
    *target = original;
}

/// The steady case of assignment: both events hold the same standard attributes and nothing else.
bool Event::assignValuesInPlace(const Event& other)
{
    // Both sizes must equal this number, which rules out further attributes on either side.
    // Anything else goes the slower way through assignAttributesExcept.
    const int standardCount = std::popcount(cached.present);
    if (cached.present != other.cached.present || (cached.mistyped | other.cached.mistyped) != 0 ||
        getSize() != standardCount || other.getSize() != standardCount)
        return false;

    // Testing the target is enough: both events have the same attributes present and none
    // mistyped, so the two shortcuts are either both set or both null.
    const auto assign = [](auto* target, const auto* original) {
        if (target)
            *target = *original;
    };
    assign(cached.position, other.cached.position);
    assign(cached.orientation, other.cached.orientation);
    assign(cached.confidence, other.cached.confidence);
    assign(cached.button, other.cached.button);
    return true;
}

void Event::renewCache() noexcept
{
    // Cleared without being read, since the old pointers may already dangle. The lookups that
    // follow allocate nothing.
    cached = {};
    const auto remember = [this]<class T>(T*& shortcut, std::string_view name, Standard bit) {
        EventAttributeBase* attribute = find(name);
        if (!attribute)
            return;
        shortcut = valueOf<T>(attribute);
        cached.present |= bit;
        // Present but without a shortcut means another type. A "button" stored as int gets bit 8
        // in both sets, so its getter throws and its setter leaves it alone.
        if (!shortcut)
            cached.mistyped |= bit;
    };
    remember(cached.position, positionName, Position);
    remember(cached.orientation, orientationName, Orientation);
    remember(cached.confidence, confidenceName, Confidence);
    remember(cached.button, buttonName, Button);
}

} // namespace qv
