#include "input/gps/NMEALineBuffer.h"
#include "input/gps/NMEAParser.h"
#include "simulators/GPSSimulator.h"

#include <gmock/gmock.h>

namespace qv::test {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;

/// The record's fields in their order, without the earth-centred position; none for an invalid result.
std::vector<double> fieldsOf(const GPResult& result)
{
    if (const auto* gga = result.as<GPGGA>())
        return {gga->time, gga->latitude, gga->longitude,   1.0 * gga->fixQuality, 1.0 * gga->satellites,
                gga->hdop, gga->altitude, gga->geoidHeight, gga->diffAge,          1.0 * gga->diffStation};
    if (const auto* vtg = result.as<GPVTG>())
        return {vtg->trueCourse, vtg->magneticCourse, vtg->speedKnots, vtg->speedKmh};
    if (const auto* hdg = result.as<HCHDG>())
        return {hdg->heading, hdg->deviation};
    if (const auto* rmz = result.as<PGRMZ>())
        return {rmz->altitudeFeet};
    return {};
}

TEST(NMEAParser, TakesFieldsByPosition)
{
    const std::pair<const char*, std::vector<double>> cases[] = {
        {"GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,",
         {45319, 48.1173, 11.5166667, 1, 8, 0.9, 545.4, 46.9, 0, 0}},
        {"GPGGA,090807.25,3330.0,S,15115.0,W,2,09,1.5,-12.5,M,-3.5,M,4.5,0120",
         {32887.25, -33.5, -151.25, 2, 9, 1.5, -12.5, -3.5, 4.5, 120}},
        {"GPGGA,000001,0130,N,00230,E,1,04,2,100,M,,M,,0017", {1, 1.5, 2.5, 1, 4, 2, 100, 0, 0, 17}},
        {"GPGGA,,0130,N,00230,E,1,,,100,,,,3,", {0, 1.5, 2.5, 1, 0, 0, 100, 0, 3, 0}},
        {"GPGGA,1,4,N,1,E,1,04,2,100,M,5,M,", {3600, 4, 1, 1, 4, 2, 100, 5, 0, 0}},
        {"GPGGA,,,,,,0,00,,,M,,M,,", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"GPGGA,123519,,,,,0,03,9.9,100,M,5,M,,", {45319, 0, 0, 0, 3, 0, 0, 0, 0, 0}},
        {"GPGGA,123519,,,,,0,03", {45319, 0, 0, 0, 3, 0, 0, 0, 0, 0}},
        {"GPVTG,054.7,T,034.4,M,005.5,N,010.2,K", {54.7, 34.4, 5.5, 10.2}},
        {"GPVTG,,T,,M,1,N,2,K,A", {0, 0, 1, 2}},
        {"HCHDG,98.3,1.5,E,12.6,W", {98.3, 1.5}},
        {"HCHDG,98.3,1.5,W,12.6,E", {98.3, -1.5}},
        {"HCHDG,98.3,1.5,E", {98.3, 1.5}},
        {"HCHDG,98.3,,,12.6,W", {98.3, 0}},
        {"PGRMZ,246,f,3", {246}},
        {"PGRMZ,,f,3", {0}},
        // Cut short, or of another kind.
        {"GPGGA,123519,,,,,0", {}},
        {"GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M", {}},
        {"GPGGA,123519,4807.038,N,01131.000,E,2,08,0.9,545.4,M,46.9,M,4.5", {}},
        {"GPVTG,054.7,T,034.4,M,005.5,N,010.2", {}},
        {"HCHDG,98.3,1.5", {}},
        {"PGRMZ", {}},
        {"PGRMZZ,246,f,3", {}},
        {"GNGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,", {}},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_THAT(fieldsOf(*parseSentence(nmeaSentence(text))),
                    testing::Pointwise(testing::DoubleNear(1e-7), expected))
            << text;
}

TEST(NMEAParser, NeedsTheChecksum)
{
    const std::pair<const char*, GPResult::Type> cases[] = {
        {"$PGRMZ,246,f,3*1B", GPResult::RMZ},       {"$PGRMZ,246,f,3*1b\r", GPResult::RMZ},
        {"$PGRMZ,246,\xE6,3*9B", GPResult::RMZ},    {"$PGRMZ,247,f,3*1B", GPResult::Invalid},
        {"$PGRMZ,246,f,3*11B", GPResult::Invalid},  {"$PGRMZ,246,f,3", GPResult::Invalid},
        {"$PGRMZ,246,f,3\x1B*", GPResult::Invalid}, {"", GPResult::Invalid},
    };
    for (const auto& [line, type] : cases)
        EXPECT_EQ(parseSentence(line)->type, type) << line;

    EXPECT_EQ(parseGGA("$PGRMZ,246,f,3"), nullptr);
    EXPECT_EQ(parsePGRMZ("$PGRMZ,246,f,3")->type, GPResult::RMZ);
}

TEST(NMEAParser, ComputesTheEarthCentredPosition)
{
    const std::pair<const char*, std::vector<float>> cases[] = {
        {"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47", {4180484, 851795.5, 4726000}},
        {"$GPGGA,,,,,,0,00,,,M,,M,,*66", {6378137, 0, 0}},
        {"$GPGGA,,9000,S,,,1,04,1,100,M,,M,,", {0, 0, -6356852.3}},
    };
    for (const auto& [line, expected] : cases) {
        const std::unique_ptr<GPResult> result = parseGGA(line);
        const auto& gga = dynamic_cast<const GPGGA&>(*result);
        EXPECT_THAT(std::vector({gga.ecefX, gga.ecefY, gga.ecefZ}),
                    testing::Pointwise(testing::FloatNear(1), expected));
    }
}

std::vector<std::string> assemble(std::string stream, std::size_t readSize)
{
    NMEALineBuffer buffer;
    std::vector<std::string> lines;
    while (!stream.empty() && !buffer.room().empty()) {
        const MutableBytes room = buffer.room();
        const std::size_t count = stream.copy(reinterpret_cast<char*>(room.data()), std::min(readSize, room.size()));
        stream.erase(0, count);
        buffer.add(count);
        while (const char* line = buffer.nextLine())
            lines.emplace_back(line);
    }
    return lines;
}

TEST(NMEALineBuffer, FindsLinesAmongJunkHoweverTheyAreSplit)
{
    const std::string stream = "\0\xFF\njunk$one\r\n$two\n\0\r\n$three$3\r\n$unfinished"s;
    for (std::size_t readSize = 1; readSize <= stream.size(); ++readSize)
        EXPECT_THAT(assemble(stream, readSize), ElementsAre("$one\r", "$two", "$three$3\r")) << readSize;
}

TEST(NMEALineBuffer, DiscardsAFullBufferUpToTheNextDollar)
{
    std::string longest(NMEALineBuffer::capacity - 1, 'x');
    longest.front() = '$';
    for (const std::size_t readSize : {1, 1000, 10000}) {
        EXPECT_THAT(assemble("junk" + longest + "\n", readSize), ElementsAre(longest));
        EXPECT_THAT(assemble(longest + "x\n$next\n", readSize), ElementsAre("$next"));
        EXPECT_THAT(assemble(longest + "$next\n", readSize), ElementsAre("$next"));
    }
}

} // namespace
} // namespace qv::test
