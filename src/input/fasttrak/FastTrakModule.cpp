/*
 * Runs a FASTRAK or ISOTRAK tracker on a serial line. The thread pings and configures the tracker,
 * then reads records until silence or junk shows that something is wrong, and starts over with the
 * ping. Each decoded button or pose goes to the sources with the matching station. Stations count
 * from 0 in the nodes and in the decoder but from 1 in the commands sent to the tracker.
 */
#include "input/fasttrak/FastTrakModule.h"

#include "tool/FatalExit.h"
#include "tool/Format.h"
#include "tool/qv_ace_log.h"

namespace qv {
namespace {

using namespace std::chrono_literals;

constexpr int bitrate = 115200;
constexpr int pingAttempts = 5;
constexpr auto pingTimeout = 1s;
/// From the first byte of an answer to its last.
constexpr auto answerTime = 10ms;
// Serves two purposes: the longest gap between bytes before the tracker is set up again, and the
// longest time spent on discarding old input.
constexpr auto silenceLimit = 510ms;
constexpr std::size_t maxInitString = 255;

constexpr std::string_view stopContinuousOutput = "\rc\r";
constexpr std::string_view startMetricContinuousOutput = "u\rC\r";

// There is no default: a missing, unreadable, zero or negative number of stations ends the
// program.
int readStations(const StringTable& attributes)
{
    const std::optional<int> stations = attributes.getInt("stations");
    if (stations && *stations > 0)
        return *stations;
    if (stations)
        logError("qv:FastTrakModule : attribute \"stations\" invalid\n");
    else
        logError("qv:FastTrakModule : can't read attribute\"stations\"\n");
    fatalExit(-1);
}

FastTrakDecoder::Kind readType(const std::string& type)
{
    if (type == "fasttrak")
        return FastTrakDecoder::Kind::Fastrak;
    if (type == "isotrak")
        return FastTrakDecoder::Kind::Isotrak;
    logError("qv:FastTrakModule : unknown trackertype %s\n", type.c_str());
    fatalExit(-1);
}

/// Commands end in a carriage return, which a configuration writes as a backslash and an r.
std::string withCarriageReturns(std::string text)
{
    constexpr std::string_view escape = "\\r";
    // Each search resumes at the spot just replaced. A carriage return cannot begin another match,
    // so the loop advances and ends.
    for (std::size_t at = text.find(escape); at != std::string::npos; at = text.find(escape, at))
        text.replace(at, escape.size(), 1, '\r');
    return text;
}

} // namespace

void FastTrakModule::init(StringTable& attributes, ConfigNode* localTree)
{
    stations = readStations(attributes);
    trackerType = readType(attributes.get("type"));
    line.setDevice(attributes.get("device"));
    hemisphere = attributes.get("hemisphere");
    referenceFrame = attributes.get("reference-frame");
    // Cut after the conversion, so the limit counts the characters that are sent, not the longer
    // escaped form.
    initString = withCarriageReturns(attributes.get("init-string")).substr(0, maxInitString);
    DeviceModule::init(attributes, localTree);
    logInfo("qv:FastTrakModule : initialized !\nusing tracker protocol for %s\n", attributes.get("type").c_str());
}

Node* FastTrakModule::createNode(const std::string& name, StringTable& attributes)
{
    if (name != "FastTrakSource")
        return nullptr;

    const std::optional<int> station = attributes.getInt("number");
    if (!station) {
        logError("qv:FastTrakModule : error reading FastTrakSource number !\n");
        return nullptr;
    }
    // Relies on `init` having set `stations`: with 4 stations, 0 to 3 are accepted. Several nodes
    // may share a station, since the update methods walk over all sources instead of looking up
    // one.
    if (*station < 0 || *station >= stations) {
        logError("qv:FastTrakModule : number out of range 0 to %d\n", stations - 1);
        return nullptr;
    }

    auto* source = new FastTrakSource(*station);
    readings.add(*source);
    logInfo("qv:Build FastTrakSource for %d\n", *station);
    return source;
}

void FastTrakModule::start()
{
    if (!isInitialized())
        return;
    if (!line.open(bitrate, SerialLine::Handshake::Hardware)) {
        logError("qv:FastTrakModule : error opening port\n");
        // Marks the module as unusable after a failed open; no thread is started.
        initialized = 0;
        return;
    }
    ThreadModule::start();
}

void FastTrakModule::close()
{
    // The thread uses the line until it ends, so the line is closed second.
    stopThread();
    line.close();
}

void FastTrakModule::run()
{
    while (!stopRequested()) {
        // A failed setup leads straight back to the loop condition, so the tracker is pinged again
        // and again until it answers or a stop is requested.
        if (initFastTrak() != 0)
            continue;
        const char* trouble = readRecords();
        // A stop also makes `readRecords` return, with a text that means nothing then, so this is
        // tested before the warning is logged.
        if (stopRequested())
            return;
        logWarning("qv:FastTrakModule: %s received.\n", trouble);
        logInfo("qv:FastTrakModule: trying to reinitialize tracker ...\n");
    }
}

// Returns 0 once the tracker is configured and sending, and -1 if it stays silent or a stop comes
// during the pings. A silent tracker costs up to five pings of one second each.
int FastTrakModule::initFastTrak()
{
    logInfo("qv:pinging tracker");
    bool answered = false;
    for (int attempt = 0; attempt < pingAttempts && !answered && !stopRequested(); ++attempt) {
        logInfo(".");
        answered = ping();
    }
    logInfo("\n");
    if (stopRequested())
        return -1;
    if (!answered) {
        logError("qv:FastTrakModule : can't ping tracker\n");
        return -1;
    }

    // Records still streaming from an earlier run are stopped before the setup. The configured
    // string goes out ahead of the station commands, so where both set the same thing, the station
    // commands come last.
    line.write(stopContinuousOutput);
    line.write(initString);
    for (int station = 0; station < stations && !stopRequested(); ++station)
        configureStation(station + 1);
    // Answers and leftover records must be gone before output starts, or the decoder would begin
    // with them as junk.
    discardInput();
    line.write(startMetricContinuousOutput);
    return 0;
}

bool FastTrakModule::ping()
{
    line.write(isFastrak() ? "\rP" : "P");
    // This read may return only the beginning of the answer. The short pause lets the rest arrive,
    // and the second read then collects it without waiting.
    std::string answer(asText(line.read(pingTimeout, stopSignal())));
    if (!answer.empty() && pause(answerTime))
        answer += asText(line.read(0ms, stopSignal()));
    // Any '0' in the bytes received counts as a sign of life; the answer is not examined further.
    return answer.find('0') != std::string::npos;
}

void FastTrakModule::configureStation(int number)
{
    // For station 1 and a hemisphere of "0,0,1" this sends "H1,0,0,1" and a carriage return.
    line.write(formatText("H%d,%s\r", number, hemisphere.c_str()));
    line.write(formatText("R%d\rA%d,%s\r", number, number, referenceFrame.c_str()));
    // The output list: position and quaternion, in byte pairs or as text with a line end.
    line.write(isFastrak() ? formatText("O%d,18,20\r", number) : "O2,11,1\r");
}

void FastTrakModule::discardInput()
{
    // Set once for the whole loop, so a tracker that never falls silent cannot hold the thread
    // here.
    const Deadline giveUp = silenceLimit;
    while (!line.read(0ms, stopSignal()).empty() && !giveUp.hasPassed()) {
    }
}

// Returns only when something is wrong or a stop is requested, with the text that `run` puts into
// its warning.
const char* FastTrakModule::readRecords()
{
    using Outcome = FastTrakDecoder::Outcome;
    // A new decoder for each round, so no half-read record or junk count survives a new setup.
    // `reading` refers to its inside and changes with each byte fed.
    FastTrakDecoder decoder(trackerType, stations);
    const FastTrakDecoder::Reading& reading = decoder.reading();
    for (;;) {
        const Bytes bytes = line.read(silenceLimit, stopSignal());
        if (bytes.empty())
            return "no data";
        for (const std::uint8_t byte : bytes) {
            const Outcome outcome = decoder.feed(byte);
            if (outcome == Outcome::Junk)
                return "too much junk";
            if (outcome == Outcome::Button)
                setButtonIT(reading.station, reading.button);
            else if (outcome == Outcome::Pose)
                storePose(reading);
        }
    }
}

// The status comes with every ISOTRAK record, so the button is compared first and a source is
// changed only when its button differs.
void FastTrakModule::setButtonIT(int station, unsigned short button)
{
    HandOver::Update update(readings);
    for (DeviceSource* source : readings.sources())
        if (source->number == station && update.peek(*source).getButton() != button)
            update.change(*source).setButton(button);
}

// Leaves the button alone, which `setButtonIT` has already handled for the same record. A station
// without a node changes nothing.
void FastTrakModule::storePose(const FastTrakDecoder::Reading& reading)
{
    HandOver::Update update(readings);
    for (DeviceSource* source : readings.sources())
        if (source->number == reading.station) {
            Event& event = update.change(*source);
            event.setPosition(reading.position.data());
            event.setOrientation(reading.orientation.data());
        }
}

} // namespace qv
