/*
 * Translates key codes into console functions through an array that holds one key code for each
 * function, at the index of its ConsoleFunction value. The constructor fills it with the defaults,
 * define replaces single entries, and functionOf searches it for a code. Since a function has just
 * one key, defining a new one releases the old one.
 */
#include "common/console/KeyBindings.h"

#include "common/console/Keys.h"
#include "core/TextScanner.h"

#include <algorithm>

namespace qv {
namespace {

struct NamedKey {
    std::string_view name;
    int code;
};

/// The name and the default key of each ConsoleFunction, in its order.
constexpr NamedKey functionNames[] = {
    {"", key::none},
    {"Move_X_plus", key::up},
    {"Move_X_minus", key::down},
    {"Move_Y_plus", key::left},
    {"Move_Y_minus", key::right},
    {"Move_Z_plus", key::pageUp},
    {"Move_Z_minus", key::pageDown},
    {"Rot_X_plus", 'e'},
    {"Rot_X_minus", 'd'},
    {"Rot_Y_plus", 'r'},
    {"Rot_Y_minus", 'f'},
    {"Rot_Z_plus", 't'},
    {"Rot_Z_minus", 'g'},
    {"Accelerate", 'y'},
    {"Brake", 'x'},
    {"Button_1", ' '},
    {"Button_2", ','},
    {"Button_3", '.'},
    {"Button_4", '-'},
    {"", key::none},
    {"Station_0", '0'},
    {"Station_1", '1'},
    {"Station_2", '2'},
    {"Station_3", '3'},
    {"Station_4", '4'},
    {"Station_5", '5'},
    {"Station_6", '6'},
    {"Station_7", '7'},
    {"Station_8", '8'},
    {"Station_9", '9'},
    {"Reset", 'w'},
    {"Quit", 'q'},
    {"Next_Attribute", 'n'},
    {"Add_Attribute", 'a'},
    {"Del_Attribute", 'l'},
    {"Change_Attribute_Pos", '*'},
    {"Change_Attribute_Neg", '/'},
    {"Change_Attribute_Val", 'v'},
    {"Accelerate_Angular_Velocity", 'o'},
    {"Decelerate_Angular_Velocity", 'p'},
};
// Only the number of entries is checked. Their order must be kept in step with ConsoleFunction by
// hand, because an index is cast to the enumerator: "Station_0" has to stay at index 20, the value
// of Station0.
static_assert(std::size(functionNames) == KeyBindings::functionCount);

constexpr NamedKey keyNames[] = {
    {"down", key::down},           {"up", key::up},
    {"left", key::left},           {"right", key::right},
    {"home", key::home},           {"end", key::end},
    {"page_down", key::pageDown},  {"page_up", key::pageUp},
    {"insert", key::insert},       {"del", key::del},
    {"backspace", key::backspace}, {"enter", key::enter},
    {"escape", key::escape},       {"F0", key::none},
    {"F1", key::function(1)},      {"F2", key::function(2)},
    {"F3", key::function(3)},      {"F4", key::function(4)},
    {"F5", key::function(5)},      {"F6", key::function(6)},
    {"F7", key::function(7)},      {"F8", key::function(8)},
    {"F9", key::function(9)},      {"F10", key::function(10)},
    {"F11", key::function(11)},    {"F12", key::function(12)},
};

int keyCodeOf(std::string_view text)
{
    // Names are tried before codes and characters, so "F1" means the function key and is not read
    // as a hexadecimal number.
    if (const auto* named = std::ranges::find(keyNames, text, &NamedKey::name); named != std::end(keyNames))
        return named->code;
    if (const std::optional<unsigned> code = TextScanner(text).readHex())
        return static_cast<int>(*code);
    // Only the first character counts. The cast keeps a character above 127 from turning negative
    // where char is signed. An empty text gives key::none, as "F0" does.
    return text.empty() ? key::none : static_cast<unsigned char>(text.front());
}

} // namespace

KeyBindings::KeyBindings()
{
    std::ranges::transform(functionNames, functionKeys.begin(), &NamedKey::code);
}

void KeyBindings::define(std::string_view functionName, std::string_view keyText)
{
    const auto* function = std::ranges::find(functionNames, functionName, &NamedKey::name);
    // The position in the name table is also the position in functionKeys. Other functions on the
    // same key are left as they are.
    if (function != std::end(functionNames))
        functionKeys[function - functionNames] = keyCodeOf(keyText);
}

ConsoleFunction KeyBindings::functionOf(int keyCode) const
{
    // The search runs in enumerator order. If Quit is also put on 'y', Accelerate at index 13 is
    // found before Quit at 31, so the key does not quit until Accelerate gets another one.
    const auto bound = std::ranges::find(functionKeys, keyCode);
    return bound == functionKeys.end() ? ConsoleFunction::None : ConsoleFunction(bound - functionKeys.begin());
}

} // namespace qv
