#include "common/console/Screen.h"

#include "common/console/Terminal.h"
#include "tool/Format.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <limits>
#include <vector>

namespace qv::screen {
namespace {

constexpr std::string_view cursorHome = "\x1b[H";
constexpr std::string_view eraseRestOfLine = "\x1b[K";
constexpr std::string_view eraseRestOfScreen = "\x1b[J";

constexpr std::size_t unlimited = std::numeric_limits<std::size_t>::max();

/// The room for text. Writing into the last column or ending the last row would make the terminal wrap or scroll.
struct Room {
    std::size_t columns = unlimited;
    std::size_t rows = unlimited;
};

Room roomInWindow()
{
    winsize window{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &window) != 0 || window.ws_col < 2 || window.ws_row < 2)
        return {};
    return {window.ws_col - 1u, window.ws_row - 1u};
}

/// The UTF-8 character that the text begins with, or its first byte if there is none.
std::string_view firstCharacter(std::string_view text)
{
    const auto continues = [](char byte) { return (byte & 0xC0) == 0x80; };
    const std::size_t length = std::countl_one(static_cast<unsigned char>(text.front()));
    const bool whole = length >= 2 && length <= 4 && length <= text.size() &&
                       std::ranges::all_of(text.substr(1, length - 1), continues);
    return text.substr(0, whole ? length : 1);
}

std::string_view printable(std::string_view character)
{
    // Terminals also obey the control characters from U+0080 to U+009F.
    constexpr std::string_view firstAfterControls = "\xC2\xA0";
    const bool shown = character.size() == 1 ? character >= " " && character <= "~" : character >= firstAfterControls;
    return shown ? character : "?";
}

/// The lines of the text, each of which ends with a newline, wrapped to the width.
std::vector<std::string> rowsOf(std::string_view text, std::size_t columns)
{
    std::vector<std::string> rows;
    std::string row;
    std::size_t width = 0;
    while (!text.empty()) {
        const std::string_view character = firstCharacter(text);
        text.remove_prefix(character.size());
        if (character == "\n" || width == columns) {
            rows.push_back(std::move(row));
            row.clear();
            width = 0;
        }
        if (character != "\n") {
            row += printable(character);
            ++width;
        }
    }
    return rows;
}

std::string layOut(std::string_view body, std::string_view footer, Room room, std::string_view rowEnd)
{
    std::vector<std::string> rows = rowsOf(body, room.columns);
    const std::vector<std::string> footerRows = rowsOf(footer, room.columns);
    rows.resize(std::min(rows.size(), room.rows - std::min(room.rows, footerRows.size())));
    rows.insert(rows.end(), footerRows.begin(), footerRows.end());

    std::string text;
    for (const std::string& row : rows)
        text.append(row).append(rowEnd).append("\n");
    return text;
}

} // namespace

void draw(std::string_view body, std::string_view footer)
{
    // The new text goes over the old in one write. Erasing first would flicker.
    if (terminal::isOnOutput())
        printText(std::string(cursorHome)
                      .append(layOut(body, footer, roomInWindow(), eraseRestOfLine))
                      .append(eraseRestOfScreen));
    else if (terminal::wasOutputOpen())
        printText(layOut(body, footer, {}, ""));
}

void eraseLastLines(int count)
{
    if (terminal::isOnOutput())
        printText(formatText("\r\x1b[%dA", count).append(eraseRestOfScreen));
}

void clear()
{
    if (terminal::isOnOutput())
        printText(std::string(cursorHome).append(eraseRestOfScreen));
}

} // namespace qv::screen
