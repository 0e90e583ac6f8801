#pragma once

/// The codes of the special keys. An ordinary key has the code of its character.
namespace qv::key {

/// No key has this code.
inline constexpr int none = 0;

inline constexpr int backspace = 8;
inline constexpr int enter = 13;
inline constexpr int escape = 27;
inline constexpr int home = 0xE047;
inline constexpr int up = 0xE048;
inline constexpr int pageUp = 0xE049;
inline constexpr int left = 0xE04B;
inline constexpr int right = 0xE04D;
inline constexpr int end = 0xE04F;
inline constexpr int down = 0xE050;
inline constexpr int pageDown = 0xE051;
inline constexpr int insert = 0xE052;
inline constexpr int del = 0xE053;

/// F1 to F12.
constexpr int function(int number)
{
    return number <= 10 ? 0xE03B + (number - 1) : 0xE085 + (number - 11);
}

} // namespace qv::key
