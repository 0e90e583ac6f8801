#pragma once

#include <array>
#include <string_view>

namespace qv {

/// What a key can do on the console. Of several functions on one key, the first in this order wins.
enum class ConsoleFunction {
    None,
    MoveXPlus,
    MoveXMinus,
    MoveYPlus,
    MoveYMinus,
    MoveZPlus,
    MoveZMinus,
    RotXPlus,
    RotXMinus,
    RotYPlus,
    RotYMinus,
    RotZPlus,
    RotZMinus,
    Accelerate,
    Brake,
    Button1,
    Button4 = Button1 + 3,
    Station0 = 20,
    Station9 = Station0 + 9,
    Reset,
    Quit,
    NextAttribute,
    AddAttribute,
    DelAttribute,
    ChangeAttributePos,
    ChangeAttributeNeg,
    ChangeAttributeVal,
    AccelerateAngularVelocity,
    DecelerateAngularVelocity,
};

/// Which key, by the codes of Keys.h, calls which function.
class KeyBindings {
public:
    static constexpr std::size_t functionCount = 40;

    /// With the default keys.
    KeyBindings();

    /// The key is a name, or else a hexadecimal code, or else a character. An unknown function is ignored.
    void define(std::string_view functionName, std::string_view keyText);

    ConsoleFunction functionOf(int keyCode) const;

private:
    std::array<int, functionCount> functionKeys;
};

} // namespace qv
