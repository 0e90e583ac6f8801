#include "input/gps/NMEAParser.h"

#include "core/TextScanner.h"
#include "input/gps/WGS84Geoid.h"

#include <algorithm>
#include <charconv>

namespace qv {
namespace {

constexpr std::size_t longestSentence = 1023;
constexpr std::size_t latitudeDigits = 2;
constexpr std::size_t longitudeDigits = 3;

/// Splits off the first characters of a text, as many of them as there are.
std::string_view takeFront(std::string_view& text, std::size_t count)
{
    const std::string_view front = text.substr(0, count);
    text.remove_prefix(front.size());
    return front;
}

double toNumber(std::string_view text)
{
    return TextScanner(text).readDouble().value_or(0);
}

int toInteger(std::string_view text)
{
    return TextScanner(text).readDecimal().value_or(0);
}

/// Reads the fields that follow a tag. A read past the last one gives an empty field, and `ok` is false from then on.
class FieldReader {
public:
    /// Each field comes after its comma.
    explicit FieldReader(std::string_view fields) : rest(fields) {}

    std::string_view text()
    {
        complete = complete && !takeFront(rest, 1).empty();
        return takeFront(rest, rest.find(','));
    }

    double number() { return toNumber(text()); }
    int integer() { return toInteger(text()); }

    /// A number, and the field after it that names its unit.
    double quantity()
    {
        const double value = number();
        text();
        return value;
    }

    bool atEnd() const { return rest.empty(); }
    bool ok() const { return complete; }

private:
    std::string_view rest;
    bool complete = true;
};

/// hhmmss.ss as seconds.
double readTime(FieldReader& fields)
{
    std::string_view text = fields.text();
    const int hours = toInteger(takeFront(text, 2));
    const int minutes = toInteger(takeFront(text, 2));
    return toNumber(text) + minutes * 60 + hours * 3600;
}

/// Degrees and minutes in one field, and the hemisphere in the next.
double readCoordinate(FieldReader& fields, std::size_t degreeDigits, char negativeHemisphere)
{
    std::string_view text = fields.text();
    const double degrees = toNumber(takeFront(text, degreeDigits));
    const double angle = degrees + toNumber(text) / 60;
    return fields.text().starts_with(negativeHemisphere) ? -angle : angle;
}

void readFixDetails(FieldReader& fields, GPGGA& gga)
{
    gga.hdop = fields.number();
    gga.altitude = fields.quantity();
    gga.geoidHeight = fields.quantity();

    // A receiver without corrections may leave the station's field out.
    const std::string_view age = fields.text();
    gga.diffAge = toNumber(age);
    if (!age.empty() || !fields.atEnd())
        gga.diffStation = fields.integer();
}

void read(FieldReader& fields, GPGGA& gga)
{
    gga.time = readTime(fields);
    gga.latitude = readCoordinate(fields, latitudeDigits, 'S');
    gga.longitude = readCoordinate(fields, longitudeDigits, 'W');
    gga.fixQuality = fields.integer();
    gga.satellites = fields.integer();
    if (gga.fixQuality > 0)
        readFixDetails(fields, gga);
    gga.computeECEF(WGS84Geoid());
}

void read(FieldReader& fields, GPVTG& vtg)
{
    vtg.trueCourse = fields.quantity();
    vtg.magneticCourse = fields.quantity();
    vtg.speedKnots = fields.quantity();
    vtg.speedKmh = fields.quantity();
}

void read(FieldReader& fields, HCHDG& hdg)
{
    hdg.heading = fields.number();
    const double deviation = fields.number();
    hdg.deviation = fields.text() == "E" ? deviation : -deviation;
}

void read(FieldReader& fields, PGRMZ& rmz)
{
    rmz.altitudeFeet = fields.number();
}

template <class Sentence>
std::unique_ptr<GPResult> parseAs(std::string_view tag, std::string_view line)
{
    std::string_view data = line.substr(0, std::min(line.find('*'), longestSentence));
    if (takeFront(data, tag.size()) != tag || !data.starts_with(','))
        return nullptr;

    FieldReader fields(data);
    Sentence sentence;
    read(fields, sentence);
    return fields.ok() ? std::make_unique<Sentence>(sentence) : std::make_unique<GPResult>();
}

} // namespace

bool checkChecksum(std::string_view line)
{
    const std::size_t star = line.find('*');
    if (star == std::string_view::npos)
        return false;

    unsigned computed = 0;
    for (std::size_t i = 1; i < star; ++i)
        computed ^= static_cast<unsigned char>(line[i]);

    unsigned stated = 0;
    const std::from_chars_result digits =
        std::from_chars(line.data() + star + 1, line.data() + line.size(), stated, 16);
    return digits.ec == std::errc() && stated == computed;
}

std::unique_ptr<GPResult> parseSentence(std::string_view line)
{
    if (checkChecksum(line))
        for (const auto parse : {parseGGA, parseVTG, parseHDG, parsePGRMZ})
            if (std::unique_ptr<GPResult> result = parse(line))
                return result;
    return std::make_unique<GPResult>();
}

std::unique_ptr<GPResult> parseGGA(std::string_view line)
{
    return parseAs<GPGGA>("$GPGGA", line);
}

std::unique_ptr<GPResult> parseVTG(std::string_view line)
{
    return parseAs<GPVTG>("$GPVTG", line);
}

std::unique_ptr<GPResult> parseHDG(std::string_view line)
{
    return parseAs<HCHDG>("$HCHDG", line);
}

std::unique_ptr<GPResult> parsePGRMZ(std::string_view line)
{
    return parseAs<PGRMZ>("$PGRMZ", line);
}

} // namespace qv
