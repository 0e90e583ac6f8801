/*
 * Checks the two halves of keyboard input without a terminal: a decoder that turns bytes into key
 * codes, and bindings that map codes to console functions. Bytes are fed one at a time and then
 * flushed, which settles a sequence left open at the end. The named-key test joins both halves, as
 * the code bound to a name must equal the one decoded from its spellings.
 */
#include "common/console/KeyBindings.h"
#include "common/console/KeyDecoder.h"

#include <gmock/gmock.h>

namespace qv::test {
namespace {

using namespace std::string_literals;

// The flush matters for input that ends within a sequence: a lone escape becomes key 27, while an
// unfinished "ESC [ 1" yields nothing.
std::vector<int> decode(const std::string& bytes)
{
    KeyDecoder decoder;
    std::vector<int> keys;
    for (const char byte : bytes)
        decoder.feed(byte, keys);
    decoder.flush(keys);
    return keys;
}

TEST(Keys, EachNamedKeyHasItsCodeOnEveryTerminal)
{
    // The name, its code and the byte sequences terminals send for it. Modifiers are dropped:
    // "1;5A" is still up.
    const std::tuple<const char*, int, std::vector<std::string>> cases[] = {
        {"up", 0xE048, {"\033[A", "\033OA", "\033[1;5A"}},
        {"down", 0xE050, {"\033[B"}},
        {"right", 0xE04D, {"\033[C"}},
        {"left", 0xE04B, {"\033[D"}},
        {"home", 0xE047, {"\033[H", "\033[1~", "\033[7~"}},
        {"end", 0xE04F, {"\033OF", "\033[4~", "\033[8~"}},
        {"insert", 0xE052, {"\033[2~"}},
        {"del", 0xE053, {"\033[3~", "\033[3;2~"}},
        {"page_up", 0xE049, {"\033[5~"}},
        {"page_down", 0xE051, {"\033[6~"}},
        {"F1", 0xE03B, {"\033OP", "\033[11~", "\033[[A"}},
        {"F4", 0xE03E, {"\033OS", "\033[14~"}},
        {"F5", 0xE03F, {"\033[15~", "\033[[E"}},
        {"F6", 0xE040, {"\033[17~"}},
        {"F10", 0xE044, {"\033[21~"}},
        {"F11", 0xE085, {"\033[23~"}},
        {"F12", 0xE086, {"\033[24~"}},
        {"enter", 13, {"\r", "\033OM"}},
        {"backspace", 8, {"\x7f", "\b"}},
        {"escape", 27, {"\033"}},
    };
    for (const auto& [name, code, spellings] : cases) {
        KeyBindings bindings;
        bindings.define("Move_X_plus", name);
        EXPECT_EQ(bindings.functionOf(code), ConsoleFunction::MoveXPlus) << name;
        for (const std::string& bytes : spellings)
            EXPECT_EQ(decode(bytes), std::vector{code}) << name;
    }
}

TEST(Keys, StrayBytesSpoilNoOtherKey)
{
    // Unknown sequences are swallowed whole. A control byte within a sequence ends it and still
    // counts, so "ESC [ 1 CR" gives 13. The last case has the bytes E0 and 48, which must stay two
    // keys and not merge into 0xE048, the code of up.
    const std::pair<std::string, std::vector<int>> cases[] = {
        {"\033q", {27, 'q'}},  {"\033\033[A", {27, 0xE048}}, {"\033[200~q", {'q'}}, {"\033[?1;2cq", {'q'}},
        {"\033[1\r", {13}},    {"\033[1\033[A", {0xE048}},   {"\033[1", {}},        {"\0q"s, {'q'}},
        {"\xE0H", {224, 'H'}},
    };
    for (const auto& [bytes, keys] : cases)
        EXPECT_EQ(decode(bytes), keys) << testing::PrintToString(bytes);
}

TEST(Keys, DefinitionsRebind)
{
    using enum ConsoleFunction;
    // Function, key text, key pressed and function found. Text that reads as a hexadecimal number
    // is a code, so "a" means 10 and not the letter, while "zz" falls back to its first letter. A
    // definition frees the function's former key, but does not take 'y' from Accelerate.
    const std::tuple<const char*, const char*, int, ConsoleFunction> cases[] = {
        {"Brake", "q", 'q', Brake},  {"Brake", "a", 0xA, Brake}, {"Brake", " 0x61", 'a', Brake},
        {"Brake", "zz", 'z', Brake}, {"Brake", "z", 'x', None},  {"Quit", "y", 'y', Accelerate},
        {"Quit", "F0", 'q', None},   {"Quit", "", 'q', None},    {"", "q", 'q', None},
        {"quit", "q", 'q', Quit},
    };
    for (const auto& [function, key, pressed, expected] : cases) {
        KeyBindings bindings;
        bindings.define(function, key);
        EXPECT_EQ(bindings.functionOf(pressed), expected) << function << " on " << key;
    }
}

} // namespace
} // namespace qv::test
