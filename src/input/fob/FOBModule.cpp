/*
 * Reads a flock's configuration, keeps its sensors streaming from a thread and hands their
 * readings to the sources. The birds must be known before createNode, which accepts a source only
 * for one of them, and the lines must be open before the thread starts. The thread alternates
 * between setting up the flock and reading it: bytes pass from readLine through a decoder to
 * store, and when data stops or errors pile up, the flock is set up afresh.
 */
#include "input/fob/FOBModule.h"

#include "core/OSUtils.h"
#include "tool/qv_ace_log.h"

namespace qv {
namespace {

using namespace std::chrono_literals;

constexpr auto silenceLimit = 1s;
constexpr int toleratedReadErrors = 5;
constexpr std::size_t readSize = 100;

// In inches.
constexpr float standardRange = 36;
constexpr float extendedTransmitterRange = 144;

Flock::Hemisphere hemisphereNamed(std::string_view name)
{
    using enum Flock::Hemisphere;
    constexpr std::pair<std::string_view, Flock::Hemisphere> names[] = {
        {"rear", Rear}, {"upper", Upper}, {"lower", Lower}, {"left", Left}, {"right", Right}};
    for (const auto& [known, hemisphere] : names)
        if (name == known)
            return hemisphere;
    // A missing or unknown name ends here, so it selects the forward hemisphere without a message.
    return Forward;
}

Flock::Settings readSettings(const StringTable& attributes, int master)
{
    const std::optional<int> transmitter = attributes.getInt("transmitter");
    // A transmitter number overrides the scale: with a transmitter of 1 and a scale of 72, the
    // range is 144. Any mode but "multi" means a group.
    return {.mode = attributes.get("mode") == "multi" ? Flock::Mode::Multi : Flock::Mode::Group,
            .master = master,
            .transmitter = transmitter.value_or(Flock::noTransmitter),
            .scale = transmitter ? extendedTransmitterRange : attributes.getFloat("scale").value_or(standardRange),
            .hemisphere = hemisphereNamed(attributes.get("hemisphere")),
            .referenceFrame = attributes.getFloats<3>("referenceframe").value_or(Flock::Angles{}),
            .xyzFrame = attributes.get("xyzframe") != "false"};
}

} // namespace

void FOBModule::init(StringTable& attributes, ConfigNode* localTree)
{
    const std::optional<int> master = attributes.getInt("master");
    if (!master) {
        logError("qv:error in master parameter %s\n", attributes.get("master").c_str());
        return;
    }
    flock.settings = readSettings(attributes, *master);
    for (unsigned i = 0; localTree && i < localTree->countChildren(); ++i)
        if (ConfigNode* child = localTree->getChild(i))
            addBird(i, child->getAttributes());

    // Checked only after all children are added, since any of them may be the master.
    if (flock.birds.contains(*master)) {
        DeviceModule::init(attributes, localTree);
    } else {
        logError("qv:FOBModule : error no master bird %d\n", *master);
        initialized = 0;
    }
}

void FOBModule::addBird(unsigned index, const StringTable& attributes)
{
    const std::optional<int> number = attributes.getInt("number");
    if (!number) {
        logError("qv:FOBModule : error parsing Bird %u with number %s\n", index, attributes.get("number").c_str());
        return;
    }
    // A repeated number finds the bird that is already there and replaces its device and angles.
    Flock::Bird& bird = flock.birds[*number];
    bird.line.setDevice(attributes.get("device"));
    bird.angleAlign = attributes.getFloats<3>("anglealign").value_or(Flock::Angles{});
    logInfo("qv:created bird %d on dev %s\n", *number, bird.line.device());
}

Node* FOBModule::createNode(const std::string& name, StringTable& attributes)
{
    if (name != "FOBSource")
        return nullptr;

    const std::optional<int> number = attributes.getInt("number");
    if (!number) {
        logError("qv:FOBModule : error reading FOBSource number !\n");
        return nullptr;
    }
    if (!flock.birds.contains(*number)) {
        logError("qv:FOBModule : no Bird with number %d present\n", *number);
        return nullptr;
    }

    auto* source = new FOBSource(*number);
    readings.addByNumber(*source);
    logInfo("qv:Build FOBSource for %d\n", *number);
    return source;
}

void FOBModule::start()
{
    if (isInitialized() && flock.open())
        ThreadModule::start();
    else
        initialized = 0;
}

void FOBModule::close()
{
    // A Flock takes one thread at a time, so the reader must have ended before this thread uses
    // the lines.
    stopThread();
    flock.close();
}

void FOBModule::run()
{
    // The result can be ignored: if the set-up gave up and nothing arrives, readRecords returns
    // after a second of silence and the loop tries again.
    flock.initFoB();
    const double startTime = OSUtils::currentTime();
    std::uint64_t passes = readRecords();
    while (!stopRequested()) {
        flock.initFoB();
        passes += readRecords();
    }
    const double seconds = (OSUtils::currentTime() - startTime) / 1000;
    logError("qv:FOBModule Framerate %f\n", seconds > 0 ? static_cast<double>(passes) / seconds : 0);
}

std::uint64_t FOBModule::readRecords()
{
    std::vector<pollfd> lines;
    std::vector<FOBDecoder> decoders;
    for (const auto& [number, bird] : flock.birds)
        if (bird.line.isOpen()) {
            lines.push_back({bird.line.fd(), POLLIN, 0});
            // Records of a group name their bird, while otherwise the line tells it. Each line has
            // a decoder of its own, at the same index, because a record may be split between two
            // reads.
            decoders.emplace_back(flock.settings.scale, flock.isGroup() ? std::nullopt : std::optional(number));
        }

    std::uint64_t passes = 0;
    int errors = 0;
    // Errors add up over the whole call, and good reads do not reset them: the sixth ends the
    // reading.
    while (errors <= toleratedReadErrors && stopSignal().waitFor(lines, silenceLimit) == IoStatus::Done) {
        ++passes;
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].revents != 0 && readLine(lines[i].fd, decoders[i]) != IoStatus::Done)
                ++errors;
    }
    return passes;
}

IoStatus FOBModule::readLine(int fd, FOBDecoder& decoder)
{
    std::uint8_t buffer[readSize];
    // The line has been reported ready, so there is no need to wait. A full buffer of 100 bytes
    // may hold seven 14-byte records and 2 bytes of the next, which the decoder keeps for the
    // following call.
    const auto [status, bytes] = readSome(fd, buffer, 0ms, stopSignal());
    for (const std::uint8_t byte : bytes)
        if (const auto reading = decoder.feed(byte))
            store(*reading);
    return status;
}

void FOBModule::store(const FOBDecoder::Reading& reading)
{
    HandOver::Update update(readings);
    // Readings of a bird without a source are dropped.
    if (DeviceSource* source = readings.find(reading.bird)) {
        Event& event = update.change(*source);
        event.timeStamp();
        event.setPosition(reading.position.data());
        event.setOrientation(reading.orientation.data());
        event.setConfidence(1);
    }
}

} // namespace qv
