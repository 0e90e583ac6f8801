#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>

namespace qv {

using Bytes = std::span<const std::uint8_t>;
using MutableBytes = std::span<std::uint8_t>;

inline Bytes asBytes(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

inline std::string_view asText(Bytes bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

/// Reads integers and floats from borrowed bytes. A read past the end gives 0 or nothing, and `ok` is false from then
/// on, so that a record can be read whole and checked once.
class ByteReader {
public:
    explicit ByteReader(Bytes bytes, std::endian order = std::endian::big) : bytes(bytes), order(order) {}

    template <class T>
    T read()
    {
        static_assert(std::is_arithmetic_v<T>);
        std::array<std::uint8_t, sizeof(T)> field{};
        std::ranges::copy(take(sizeof(T)), field.begin());
        if (order != std::endian::native)
            std::ranges::reverse(field);
        return std::bit_cast<T>(field);
    }

    template <class T, std::size_t N>
    std::array<T, N> readArray()
    {
        std::array<T, N> values{};
        for (T& value : values)
            value = read<T>();
        return values;
    }

    Bytes take(std::size_t count)
    {
        complete = complete && count <= bytes.size();
        if (!complete)
            return bytes = {};
        const Bytes taken = bytes.first(count);
        bytes = bytes.subspan(count);
        return taken;
    }

    void skip(std::size_t count) { take(count); }
    Bytes rest() const { return bytes; }
    bool ok() const { return complete; }

private:
    Bytes bytes;
    std::endian order;
    bool complete = true;
};

/// Writes integers and floats into borrowed bytes. What does not fit is not written, and `ok` is false from then on.
class ByteWriter {
public:
    explicit ByteWriter(MutableBytes buffer, std::endian order = std::endian::big) : buffer(buffer), order(order) {}

    /// The width is spelled out at the call, `write<std::uint16_t>(n)`, since it is part of the format.
    template <class T>
    void write(std::type_identity_t<T> value)
    {
        static_assert(std::is_arithmetic_v<T>);
        auto field = std::bit_cast<std::array<std::uint8_t, sizeof(T)>>(value);
        if (order != std::endian::native)
            std::ranges::reverse(field);
        append(field);
    }

    void append(Bytes bytes)
    {
        complete = complete && bytes.size() <= buffer.size() - used;
        if (!complete)
            return;
        std::ranges::copy(bytes, buffer.subspan(used).begin());
        used += bytes.size();
    }

    Bytes written() const { return buffer.first(used); }
    bool ok() const { return complete; }

private:
    MutableBytes buffer;
    std::endian order;
    std::size_t used = 0;
    bool complete = true;
};

} // namespace qv
