/*
 * Parses the ASCII datagrams of a tracker into records kept by id, one collection for each kind.
 * chomp first marks all old records invalid, then splits the datagram into lines and passes each
 * to the collection that its first word names. A record is valid only if the latest datagram
 * contained it. Parsing stops at the first malformed line, and what was stored before it stays.
 * Views into the datagram are used only during the call.
 */
#include "input/art/ARTDataTrackerChomp.h"

#include "tool/Format.h"
#include "tool/qv_ace_log.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <span>

namespace qv {
namespace {

using Chomp = ARTDataTrackerChomp;

/// From this many records of a kind on, a new id takes the room of one that is not valid. The tracker gives a marker a
/// new id whenever it finds it again.
constexpr std::size_t recordsKept = 64;

/// Reads the numbers and brackets of one line. It converts in place, which TextScanner cannot.
class FieldReader {
public:
    explicit FieldReader(std::string_view line) : next(line.data()), end(line.data() + line.size()) {}

    template <class T>
    bool read(T& value)
    {
        skipBlanks();
        // from_chars accepts neither leading blanks nor a plus sign.
        skip('+');
        const auto [after, error] = std::from_chars(next, end, value);
        // Moves on even after an error, but every caller then gives up on the line.
        next = after;
        // from_chars also reads "inf" and "nan", which must not pass for measurements.
        return error == std::errc() && std::isfinite(value);
    }

    template <std::size_t N>
    bool read(std::array<float, N>& values)
    {
        // Stops at the first value that cannot be read.
        return std::ranges::all_of(values, [this](float& value) { return read(value); });
    }

    /// Reads the fields with the brackets around them.
    bool readGroup(auto&... fields) { return skip('[') && (read(fields) && ...) && skip(']'); }

    bool skip(char expected)
    {
        if (next == end || *next != expected)
            return false;
        ++next;
        return true;
    }

private:
    void skipBlanks()
    {
        while (next != end && (*next == ' ' || *next == '\t'))
            ++next;
    }

    const char* next;
    const char* end;
};

// The overloads spell out the layout of each kind. A marker such as "[4 1.0][10.5 20 -3]" has id
// 4, quality 1 and three coordinates.
bool readRecord(FieldReader& in, Chomp::MarkerRecord& marker)
{
    return in.readGroup(marker.id, marker.quality) && in.readGroup(marker.location);
}

bool readRecord(FieldReader& in, Chomp::BodyRecord& body)
{
    return in.readGroup(body.id, body.quality) && in.readGroup(body.location, body.eulerAngles) &&
           in.readGroup(body.rotationMatrix);
}

bool readRecord(FieldReader& in, Chomp::FlystickRecord& flystick)
{
    return in.readGroup(flystick.id, flystick.quality, flystick.buttons) &&
           in.readGroup(flystick.location, flystick.eulerAngles) && in.readGroup(flystick.rotationMatrix);
}

bool readRecord(FieldReader& in, Chomp::MeasuretargetRecord& target)
{
    // Unlike the flystick, this kind has no Euler angles in its second group.
    return in.readGroup(target.id, target.quality, target.buttons) && in.readGroup(target.location) &&
           in.readGroup(target.rotationMatrix);
}

/// Removes and answers the text before the first separator, and removes that too.
std::string_view takeUntil(std::string_view& text, char separator)
{
    const std::string_view taken = text.substr(0, text.find(separator));
    // Without a separator the whole text is taken, and the minimum keeps the removal within its
    // length. "6d 1 [" split at a blank gives "6d" and leaves "1 [".
    text.remove_prefix(std::min(taken.size() + 1, text.size()));
    return taken;
}

void dumpValues(const char* name, std::span<const float> values)
{
    std::string text;
    for (const float value : values)
        text += formatText(" %f", value);
    logDebug("qv:  %s:%s\n", name, text.c_str());
}

template <class Record>
void dumpFields(const Record& record)
{
    logDebug("qv:  quality: %f\n", record.quality);
    // Asks at compile time whether the record has this field, so one template serves all kinds.
    if constexpr (requires { record.buttons; })
        logDebug("qv:  buttons: %u\n", record.buttons);
    dumpValues("location", record.location);
    if constexpr (requires { record.eulerAngles; })
        dumpValues("Euler angles", record.eulerAngles);
    if constexpr (std::is_base_of_v<Chomp::PoseRecord, Record>) {
        dumpValues("rotation matrix", record.rotationMatrix);
        dumpValues("orientation", record.orientation);
    }
}

} // namespace

template <class Record>
void ARTDataTrackerChomp::Kind<Record>::invalidate()
{
    count = 0;
    // Records are marked, not erased, so a known id keeps its entry while its target is out of
    // sight.
    for (auto& [id, record] : records)
        record.valid = false;
}

template <class Record>
bool ARTDataTrackerChomp::Kind<Record>::parse(std::string_view text)
{
    FieldReader in(text);
    if (!in.read(count))
        return false;
    // One record serves for all, since a successful readRecord overwrites every field that it
    // reads.
    Record record;
    record.valid = true;
    for (int i = 0; i < count; ++i) {
        // A single blank stands before each record, as in "2 [..][..] [..][..]". If the second is
        // broken, the first stays stored and valid.
        if (!in.skip(' ') || !readRecord(in, record))
            return false;
        store(record);
    }
    return true;
}

template <class Record>
void ARTDataTrackerChomp::Kind<Record>::store(const Record& record)
{
    if (records.size() >= recordsKept && !records.contains(record.id)) {
        // With 64 records and a new id 70, the entry of some invalid id is renamed to 70. If all
        // are valid, the map grows instead, so no current reading is dropped.
        const auto stale = std::ranges::find_if(records, [](const auto& entry) { return !entry.second.valid; });
        if (stale != records.end()) {
            // Extracting the node lets its key change and reuses its memory.
            auto room = records.extract(stale);
            room.key() = record.id;
            records.insert(std::move(room));
        }
    }
    // Also replaces the old content of a renamed entry.
    records.insert_or_assign(record.id, record);
}

template <class Record>
void ARTDataTrackerChomp::Kind<Record>::dump(const char* name) const
{
    logDebug("qv:%s records: %d\n", name, count);
    for (const auto& [id, record] : records) {
        logDebug("qv:%s %d\n", name, id);
        if (record.valid)
            dumpFields(record);
        else
            logDebug("qv:#### No Valid DATA for this %s ####\n", name);
    }
}

void ARTDataTrackerChomp::chomp(std::string_view datagram)
{
    // Done before the header check, so that a datagram in the wrong format leaves no old reading
    // valid.
    bodies.invalidate();
    markers.invalidate();
    flysticks.invalidate();
    measuretargets.invalidate();

    if (!datagram.starts_with("fr ")) {
        logError("qv:Error receiving correct Data!!! [#001]\n");
        logError("qv:Check if Format in ARTTracker Software is set to ASCII !!!\n");
        return;
    }
    while (!datagram.empty()) {
        std::string_view line = takeUntil(datagram, '\n');
        // The rest of the line starts with the number that the parsers expect: "3d 2 [" leaves "2
        // [".
        const std::string_view word = takeUntil(line, ' ');
        if (!parseLine(word, line))
            return;
    }
}

// False means a malformed line and ends the datagram.
bool ARTDataTrackerChomp::parseLine(std::string_view word, std::string_view text)
{
    if (word == "fr")
        return FieldReader(text).read(frameNumber);
    if (word == "6d")
        return bodies.parse(text);
    if (word == "3d")
        return markers.parse(text);
    if (word == "6df")
        return flysticks.parse(text);
    if (word == "6dmt")
        return measuretargets.parse(text);
    // A datagram without this line leaves the earlier number in place.
    if (word == "6dcal")
        return FieldReader(text).read(calibratedBodies);
    // Lines of other kinds are skipped, so they do not stop the rest from being read.
    return true;
}

void ARTDataTrackerChomp::dump() const
{
    logDebug("qv:Frame %d, calibrated bodies: %d\n", frameNumber, calibratedBodies);
    bodies.dump("Body");
    markers.dump("Marker");
    flysticks.dump("Flystick");
    measuretargets.dump("Measuretarget");
}

} // namespace qv
