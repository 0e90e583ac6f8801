#pragma once

#include "core/NumberList.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

/// The attributes of one configuration element, as texts under their names. Numbers are read and written in the C
/// locale; an integer may be decimal, hexadecimal (0x) or octal (0).
class StringTable {
public:
    /// The value, or the empty text when the key is missing.
    const std::string& get(std::string_view key) const;
    void put(std::string_view key, std::string_view value);
    void remove(std::string_view key);
    int containsKey(std::string_view key) const;
    unsigned size() const { return static_cast<unsigned>(table.size()); }

    template <AttributeNumber T>
    void put(std::string_view key, T value)
    {
        put(key, &value, 1);
    }

    template <AttributeNumber T>
    void put(std::string_view key, const T* values, int count)
    {
        put(key, formatNumberList(values, count));
    }

    /// Stores up to count numbers and answers how many there were; the other slots stay as they are.
    template <AttributeNumber T>
    int get(std::string_view key, T* values, int count = 1) const
    {
        return parseNumberList(get(key), values, count);
    }

    /// The same, but unless the key is missing the vector gets exactly count values, filled up with zeros.
    int get(std::string_view key, std::vector<float>& values, int count) const;

    // The number that the value starts with, if any: `attributes.getInt("port").value_or(defaultPort)`.
    std::optional<int> getInt(std::string_view key) const { return TextScanner(get(key)).readInt(); }
    std::optional<float> getFloat(std::string_view key) const { return TextScanner(get(key)).readFloat(); }
    std::optional<double> getDouble(std::string_view key) const { return TextScanner(get(key)).readDouble(); }
    /// Decimal only, as "%hu" reads it.
    std::optional<std::uint16_t> getUnsignedShort(std::string_view key) const;

    /// The N numbers that the value starts with, if it has that many.
    template <std::size_t N>
    std::optional<std::array<float, N>> getFloats(std::string_view key) const
    {
        std::array<float, N> values{};
        return get(key, values.data(), N) == N ? std::optional(values) : std::nullopt;
    }

private:
    friend class KeyIterator;
    using Map = std::map<std::string, std::string, std::less<>>;

    Map table;
};

/// Walks the keys of a table in byte order. The table must outlive the iterator and stay unchanged meanwhile.
class KeyIterator {
public:
    explicit KeyIterator(const StringTable& table) : position(table.table.begin()), owner(table) {}

    int hasMoreKeys() const { return position != owner.table.end(); }

    /// The next key, or the empty text at the end.
    const std::string& nextElement();

private:
    StringTable::Map::const_iterator position;
    const StringTable& owner;
};

} // namespace qv
