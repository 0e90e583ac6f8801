/*
 * Spells and parses one recorded event per line in two interchangeable forms, each a pair of plain
 * functions bundled in a RecordForm constant. One pair leaves the event's spelling to Event
 * itself, the other writes and reads a fixed sequence of numbers. A change to the order in one
 * function of a pair needs the same change in its partner.
 */
#include "common/file/RecordForm.h"

#include <array>
#include <limits>

namespace qv {
namespace {

void appendTextRecord(std::string& line, const Event& event, int station)
{
    valueText::append(line, station);
    line += ' ';
    event.appendText(line);
    line += '\n';
}

bool readTextRecord(std::istream& in, Event& event, int& station)
{
    return in >> station && in >> event;
}

/// A blank and "%.15f".
void appendColumn(std::string& line, double value)
{
    constexpr int decimals = 15;
    constexpr int mostWholeDigits = std::numeric_limits<double>::max_exponent10 + 1;
    // The largest double has 308 + 1 = 309 whole digits. With 15 decimals, sign, point and the
    // literal's terminating byte that makes 327 characters, so to_chars cannot run out of room and
    // its error code needs no check.
    char digits[sizeof "-." + mostWholeDigits + decimals];
    line += ' ';
    line.append(digits, std::to_chars(digits, std::end(digits), value, std::chars_format::fixed, decimals).ptr);
}

void appendColumnRecord(std::string& line, const Event& event, int station)
{
    valueText::append(line, station);
    appendColumn(line, event.time);
    for (const float value : std::span(event.getPosition()).first(3))
        appendColumn(line, value);
    for (const float value : std::span(event.getOrientation()).first(4))
        appendColumn(line, value);
    line += ' ';
    valueText::append(line, event.getButton());
    appendColumn(line, event.getConfidence());
    line += '\n';
}

bool readColumnRecord(std::istream& in, Event& event, int& station)
{
    // Parsing goes into locals first, so a record that breaks off leaves the event as it was.
    double time = 0;
    std::array<float, 3> position{};
    std::array<float, 4> orientation{};
    unsigned short button = 0;
    float confidence = 0;

    in >> station;
    valueText::read(in, time);
    for (float& value : position)
        valueText::read(in, value);
    for (float& value : orientation)
        valueText::read(in, value);
    in >> button;
    valueText::read(in, confidence);
    if (!in)
        return false;

    // The graph has had this event, and a setter would leave an attribute of another type in place.
    if (event.getUnusable() != 0)
        event.clearAttributes();
    event.time = time;
    event.setPosition(position.data());
    event.setOrientation(orientation.data());
    event.setButton(button);
    event.setConfidence(confidence);
    return true;
}

} // namespace

const RecordForm RecordForm::text{0, appendTextRecord, readTextRecord};
const RecordForm RecordForm::fixedColumns{Event::AllStandard, appendColumnRecord, readColumnRecord};

} // namespace qv
