#include "common/console/KeyDecoder.h"

#include "common/console/Keys.h"
#include "core/TextScanner.h"

#include <map>

namespace qv {
namespace {

constexpr char deleteByte = 0x7F;
constexpr std::size_t longestSequence = 32;

/// The Linux console sends F1 to F5 as this and a letter from A.
constexpr std::string_view consoleFunctionPrefix = "[[";

/// "ESC [ A" and "ESC O A"
const std::map<int, int> keysByLetter = {
    {'A', key::up},          {'B', key::down},        {'C', key::right},       {'D', key::left},
    {'H', key::home},        {'F', key::end},         {'M', key::enter},       {'P', key::function(1)},
    {'Q', key::function(2)}, {'R', key::function(3)}, {'S', key::function(4)},
};

/// "ESC [ 5 ~"
const std::map<int, int> keysByNumber = {
    {1, key::home},         {2, key::insert},        {3, key::del},           {4, key::end},
    {5, key::pageUp},       {6, key::pageDown},      {7, key::home},          {8, key::end},
    {11, key::function(1)}, {12, key::function(2)},  {13, key::function(3)},  {14, key::function(4)},
    {15, key::function(5)}, {17, key::function(6)},  {18, key::function(7)},  {19, key::function(8)},
    {20, key::function(9)}, {21, key::function(10)}, {23, key::function(11)}, {24, key::function(12)},
};

int lookUp(const std::map<int, int>& table, int index)
{
    const auto found = table.find(index);
    return found == table.end() ? key::none : found->second;
}

bool isComplete(std::string_view sequence)
{
    return sequence.size() > 1 && sequence.back() >= '@' && sequence != consoleFunctionPrefix;
}

int keyOfSequence(std::string_view sequence)
{
    const char last = sequence.back();
    if (sequence.starts_with(consoleFunctionPrefix))
        return last >= 'A' && last <= 'E' ? key::function(last - 'A' + 1) : key::none;
    if (last == '~')
        return lookUp(keysByNumber, TextScanner(sequence.substr(1)).readDecimal().value_or(0));
    return lookUp(keysByLetter, last);
}

void add(int code, std::vector<int>& keys)
{
    if (code != key::none)
        keys.push_back(code);
}

} // namespace

void KeyDecoder::feed(char byte, std::vector<int>& keys)
{
    if (inSequence && continuesSequence(byte)) {
        sequence += byte;
        if (isComplete(sequence)) {
            add(keyOfSequence(sequence), keys);
            flush(keys);
        }
        return;
    }

    flush(keys);
    if (byte == key::escape)
        inSequence = true;
    else
        add(byte == deleteByte ? key::backspace : static_cast<unsigned char>(byte), keys);
}

void KeyDecoder::flush(std::vector<int>& keys)
{
    if (inSequence && sequence.empty())
        keys.push_back(key::escape);
    inSequence = false;
    sequence.clear();
}

bool KeyDecoder::continuesSequence(char byte) const
{
    if (sequence.empty())
        return byte == '[' || byte == 'O';
    return byte >= ' ' && byte <= '~' && sequence.size() < longestSequence;
}

} // namespace qv
