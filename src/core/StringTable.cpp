/*
 * Keeps attribute texts in an ordered map and turns them into numbers only when asked.
 */
#include "core/StringTable.h"

namespace qv {
namespace {

// Lookups answer references, so the text for a missing key must outlive the call.
const std::string emptyText;

} // namespace

const std::string& StringTable::get(std::string_view key) const
{
    const auto found = table.find(key);
    return found == table.end() ? emptyText : found->second;
}

void StringTable::put(std::string_view key, std::string_view value)
{
    table.insert_or_assign(std::string(key), value);
}

void StringTable::remove(std::string_view key)
{
    table.erase(std::string(key));
}

int StringTable::containsKey(std::string_view key) const
{
    return table.contains(key);
}

int StringTable::get(std::string_view key, std::vector<float>& values, int count) const
{
    if (!containsKey(key))
        return 0;
    // A negative count would turn into a huge size, so it is raised to 0.
    values.assign(std::max(count, 0), 0.0f);
    return get(key, values.data(), count);
}

std::optional<std::uint16_t> StringTable::getUnsignedShort(std::string_view key) const
{
    return TextScanner(get(key)).readDecimal();
}

const std::string& KeyIterator::nextElement()
{
    // Steps on but answers the key just passed; at the end the position stays put.
    return hasMoreKeys() ? (position++)->first : emptyText;
}

} // namespace qv
