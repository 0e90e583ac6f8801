// The text form of an event: {time-count<length:type.name#length=value,...}

#include "core/Event.h"
#include "core/TextScanner.h"
#include "tool/Format.h"
#include "tool/qv_ace_log.h"

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace qv {
namespace {

constexpr int defaultTimeDecimals = 6;

void appendTime(std::string& text, double time, int decimals)
{
    if (std::isnan(time))
        time = std::numeric_limits<double>::quiet_NaN();
    char digits[32];
    const auto [end, error] = std::to_chars(digits, std::end(digits), time, std::chars_format::fixed, decimals);
    if (error == std::errc())
        text.append(digits, end - digits);
    else
        text += formatText("%.*f", decimals, time);
}

/// Puts the length of what was appended since `start`, and the separator, in front of it.
void insertLength(std::string& text, std::size_t start, char separator)
{
    char digits[24];
    char* end = std::to_chars(digits, std::end(digits) - 1, text.size() - start).ptr;
    *end++ = separator;
    text.insert(start, digits, end - digits);
}

/// A length as atoi reads it; negative when it is too large.
long parseLength(std::string_view text)
{
    TextScanner scanner(text);
    if (text.empty() || text[0] < '0' || text[0] > '9') {
        scanner.skipSpace();
        if (!scanner.rest().starts_with("+-"))
            scanner.skip("+");
    }
    const std::string_view digits = scanner.rest();
    long length = 0;
    const std::errc error = std::from_chars(digits.data(), digits.data() + digits.size(), length).ec;
    return error == std::errc::result_out_of_range ? -1 : length;
}

struct Item {
    std::string_view typeName;
    std::string_view name;
    std::string_view value;
};

/// Consumes one item and the byte that separates it from the next.
std::optional<Item> takeItem(std::string_view& items)
{
    constexpr std::size_t none = std::string_view::npos;
    const std::size_t dot = items.find('.');
    const std::size_t hash = items.find('#');
    const std::size_t equals = items.find('=');
    if (hash == none || equals == none || dot > hash || dot > equals)
        return std::nullopt;

    const long length = parseLength(items.substr(hash + 1, equals > hash ? equals - hash - 1 : none));
    const std::string_view rest = items.substr(equals + 1);
    if (length < 0 || std::cmp_greater(length, rest.size()))
        return std::nullopt;

    const Item item{items.substr(0, dot), items.substr(dot + 1, hash - dot - 1), rest.substr(0, length)};
    items = rest.substr(std::min(item.value.size() + 1, rest.size()));
    return item;
}

/// Makes a stream read numbers in the C locale for a while, without disturbing its buffer.
class ClassicNumbers {
public:
    explicit ClassicNumbers(std::ios_base& stream) : stream(stream), original(stream.imbue(std::locale::classic())) {}
    ClassicNumbers(const ClassicNumbers&) = delete;
    ~ClassicNumbers() { stream.imbue(original); }

private:
    std::ios_base& stream;
    std::locale original;
};

bool readHeader(std::istream& in, double& time, unsigned& count, unsigned& length)
{
    using valueText::expect;
    const ClassicNumbers classic(in);
    double parsedTime = 0;
    if (expect(in, '{'))
        valueText::read(in, parsedTime);
    if (!in)
        return false;
    time = parsedTime;
    return expect(in, '-') && in >> count && expect(in, '<') && in >> length && expect(in, ':');
}

/// The header as the writer spells it.
bool takePlainHeader(std::string_view& text, double& time, unsigned& count, unsigned& length)
{
    using valueText::takePlain;
    if (!text.starts_with('{'))
        return false;
    text.remove_prefix(1);
    return takePlain(text, time, "-") && takePlain(text, count, "<") && takePlain(text, length, ":");
}

} // namespace

void Event::appendText(std::string& text) const
{
    appendText(text, defaultTimeDecimals);
}

void Event::appendText(std::string& text, int timeDecimals) const
{
    text += '{';
    appendTime(text, time, timeDecimals);
    text += '-';
    valueText::append(text, attributes.size());
    text += '<';

    const std::size_t itemsStart = text.size();
    for (const auto& [name, attribute] : attributes) {
        if (text.size() > itemsStart)
            text += ',';
        text += attribute->getGenericTypeName();
        text += '.';
        text += name;
        text += '#';
        const std::size_t valueStart = text.size();
        attribute->appendText(text);
        insertLength(text, valueStart, '=');
    }
    insertLength(text, itemsStart, ':');
    text += '}';
}

std::string Event::serialize() const
{
    constexpr std::size_t usualLength = 255;
    std::string text;
    text.reserve(usualLength);
    appendText(text);
    return text;
}

void Event::serialize(std::ostream& out) const
{
    out.setf(std::ios::fixed, std::ios::floatfield);
    std::string text;
    appendText(text, static_cast<int>(out.precision()));
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

bool Event::parseText(std::string_view text)
{
    std::string_view rest = text;
    double parsedTime = 0;
    unsigned count = 0;
    unsigned length = 0;
    if (takePlainHeader(rest, parsedTime, count, length) && rest.size() > length) {
        time = parsedTime;
        return parseItems(rest.substr(0, length), count);
    }
    std::istringstream in = valueText::inputStream(text);
    return readText(in);
}

std::istream& Event::deserialize(std::istream& in)
{
    if (!readText(in))
        in.setstate(std::ios::failbit);
    return in;
}

/// Whether the text was valid up to its brace. The stream also fails when no byte follows that.
bool Event::readText(std::istream& in)
{
    unsigned count = 0;
    unsigned length = 0;
    std::string bytes;
    const bool hasHeader = readHeader(in, time, count, length);
    if (hasHeader)
        valueText::readBytes(in, std::size_t{length} + 2, bytes);
    if (!hasHeader || bytes.size() < length) {
        clearAttributes();
        return false;
    }
    return parseItems(std::string_view(bytes).substr(0, length), count) && bytes.size() > length;
}

bool Event::parseItems(std::string_view items, unsigned count)
{
    // The old attributes are taken over where they fit, so that a stream of like events allocates nothing.
    Attributes old = std::exchange(attributes, {});
    cached = {};

    const auto parseItem = [&](const Item& item) {
        if (hasAttribute(item.name))
            return false;
        if (const auto like = old.find(item.name);
            like != old.end() && like->second->getGenericTypeName() == item.typeName) {
            if (!like->second->parseText(item.value))
                return false;
            attributes.insert(attributes.end(), old.extract(like));
            return true;
        }
        if (!EventAttributeBase::creators.contains(item.typeName))
            return false;
        Attribute attribute(EventAttributeBase::create(item.typeName));
        if (!attribute->parseText(item.value))
            return false;
        attributes.emplace_hint(attributes.end(), item.name, std::move(attribute));
        return true;
    };

    bool valid = true;
    for (unsigned i = 0; valid && i < count; ++i) {
        const std::optional<Item> item = takeItem(items);
        valid = item && parseItem(*item);
    }
    renewCache();
    return valid;
}

std::string Event::getPrintOut() const
{
    std::ostringstream out = valueText::outputStream();
    out << "  timestamp: " << std::fixed << time << '\n';
    for (const auto& [name, attribute] : attributes)
        out << "  " << name << " (" << attribute->getGenericTypeName() << "): " << *attribute << '\n';
    return out.str();
}

void Event::printout() const
{
    logInfo("%s", getPrintOut().c_str());
    logInfo("\n");
}

std::ostream& operator<<(std::ostream& out, const Event& event)
{
    event.serialize(out);
    return out;
}

std::istream& operator>>(std::istream& in, Event& event)
{
    return event.deserialize(in);
}

} // namespace qv
