/*
 * Runs the worker thread that polls the screens and feeds the sources. After connecting, a pass
 * pings the screens, joins their answers into `points`, hands the result to the sources and then
 * clears leftover bytes from the sockets. A step that answers false ends the passes; the
 * connections are then closed and, after a pause, made again. The main thread's part is to read
 * the configuration and to register sources in `readings`, which the worker updates through
 * HandOver::Update.
 */
#include "input/pellix/PellixModule.h"

#include "tool/qv_ace_log.h"

#include <utility>

namespace qv {
namespace {

using namespace std::chrono_literals;

constexpr auto reconnectPause = 3s;
constexpr std::array<float, 4> noRotation{0, 0, 0, 1};

// The two attributes fail separately: one that cannot be parsed is logged and leaves AxisMapping's
// own default in place, while the other still counts. An axis out of range is clamped, not
// refused, so -1 becomes 0.
AxisMapping readMapping(const StringTable& attributes)
{
    AxisMapping mapping;
    if (const auto axes = AxisMapping::parseTriple(attributes.get("positionMapping")))
        std::ranges::transform(*axes, mapping.axes.begin(),
                               [](int axis) { return std::clamp(axis, 0, AxisMapping::lastAxis); });
    else
        logInfo("Error parsing positionMapping !");

    if (const auto inverted = AxisMapping::parseTriple(attributes.get("invertPosition")))
        mapping.inverted = *inverted;
    else
        logInfo("Error parsing invertPosition!");
    return mapping;
}

// Needs at least one point, as it divides by their number; follow checks that first. The division
// drops the fraction, so x values of 10 and 15 give 12. The result is not pressed, whatever the
// points say.
PellixPoint averageOf(std::span<const PellixPoint> points)
{
    PellixPoint sum;
    for (const PellixPoint& point : points) {
        sum.x += point.x;
        sum.y += point.y;
    }
    return {sum.x / std::ssize(points), sum.y / std::ssize(points), false};
}

} // namespace

// The number is an index into the joined list, not into one screen's points. If the first screen
// answers two points, the second screen's first point has index 2, and it moves to 1 when the
// first screen answers just one.
bool PellixSource::follow(std::span<const PellixPoint> points)
{
    const bool found = average ? !points.empty() : number >= 0 && number < std::ssize(points);
    if (found)
        followed = average ? averageOf(points) : points[number];
    return found;
}

void PellixModule::init(StringTable& attributes, ConfigNode* localTree)
{
    DeviceModule::init(attributes, localTree);
    mapping = readMapping(attributes);
    const auto configured = attributes.getFloats<4>("orientation");
    if (!configured)
        logInfo("Error parsing orientation!");
    orientation = configured.value_or(noRotation);
    addScreens(attributes.get("hostname"), attributes.get("screens"));
    zValue = attributes.getFloat("z_value").value_or(0);
}

// The list holds triples of port, x offset and y offset, all on the same host. Reading stops at
// the first incomplete triple, but the screens before it stay. As the body runs before the test,
// an empty list is logged as an error too.
void PellixModule::addScreens(const std::string& hostname, std::string_view list)
{
    TextScanner scanner(list);
    do {
        const std::optional<int> port = scanner.readDecimal();
        const std::optional<int> x = scanner.readDecimal();
        const std::optional<int> y = scanner.readDecimal();
        if (!port || !x || !y) {
            logInfo("Error parsing extra screens!");
            return;
        }
        screens.emplace_back(SocketAddress::resolve(hostname, *port), *x, *y, stopSignal());
        logInfo("Extra screen %d : %d : %d\n", *port, *x, *y);
    } while (!scanner.rest().empty());
}

Node* PellixModule::createNode(const std::string& name, StringTable& attributes)
{
    if (name != "PellixSource")
        return nullptr;

    // A missing or unreadable number counts as 0, so a second source without a number is refused
    // as a duplicate.
    const int number = TextScanner(attributes.get("number")).readDecimal().value_or(0);
    if (readings.find(number)) {
        logError("Source with number %d already exists\n", number);
        return nullptr;
    }

    const std::string& average = attributes.get("average");
    auto* source = new PellixSource(number, average == "true" || average == "t" || average == "1");
    readings.add(*source);
    logInfo("Built PellixSource node.\n");
    return source;
}

// disconnect also follows a connect that gave up halfway, so the screens that were already reached
// are closed before the next attempt starts with the first one again.
void PellixModule::run()
{
    logInfo("starting Pellix module thread\n");
    while (!stopRequested()) {
        logInfo("Trying to connect ... \n");
        if (connect())
            while (stillConnected() && receive()) {
                updateSources();
                // Only now, as it takes a few milliseconds for which the readings need not wait.
                for (PellixScreen& screen : screens)
                    screen.skipRestOfBlock();
            }
        disconnect();
    }
    logInfo("Stopping thread\n");
}

// Connects the screens one after the other and gives up at the first that fails, as a pass needs
// them all. A stop request is not logged as an error.
bool PellixModule::connect()
{
    for (std::size_t i = 0; i < screens.size(); ++i) {
        const IoStatus status = screens[i].connect();
        if (status == IoStatus::Stopped)
            return false;
        if (status != IoStatus::Done) {
            logError("qv:Error %d connection failed for socket nr.: %zu\n", errno, i);
            return false;
        }
        logInfo("qv:connected to socket nr.: %zu - sending GO command\n", i);
        if (screens[i].sendGo() == IoStatus::Failed) {
            logError("qv:Error %d sending command for socket nr.: %zu\n", errno, i);
            return false;
        }
    }
    return true;
}

// Pings the screens before an answer is read, so that they can prepare their answers at the same
// time. The loop also ends early on a stop request, hence the second test at the end.
bool PellixModule::stillConnected()
{
    for (std::size_t i = 0; i < screens.size() && !stopRequested(); ++i)
        if (screens[i].sendPing() == IoStatus::Failed) {
            logError("Error %d connection broken for socket nr.: %zu\n", errno, i);
            return false;
        }
    return !stopRequested();
}

// Waits for a first answer, then reads one line from each screen that answers within the grace. A
// screen that misses it adds no points but does not end the connection, whereas a line that begins
// and is not completed in time does.
bool PellixModule::receive()
{
    points.clear();
    IoStatus status = awaitAnswer();

    // Screens answer at slightly different times. Without this grace their points would come and go from pass to pass.
    const Deadline grace = PellixScreen::gap;
    for (std::size_t i = 0; i < screens.size() && status == IoStatus::Done; ++i) {
        if (stopSignal().waitFor(screens[i].fd(), POLLIN, grace) == IoStatus::TimedOut)
            continue;
        status = screens[i].readLine(points);
        if (status == IoStatus::Failed) {
            logError("qv:Error %d receiving command for socket nr.: %zu\n", errno, i);
            return false;
        }
    }
    if (status != IoStatus::Done && status != IoStatus::Stopped)
        logInfo("Error: Socket select time out\n");
    return status == IoStatus::Done;
}

void PellixModule::disconnect()
{
    for (PellixScreen& screen : screens)
        screen.disconnect();
    pause(reconnectPause);
}

IoStatus PellixModule::awaitAnswer()
{
    // Built anew in each pass, because a screen's descriptor changes when it connects again.
    sockets.clear();
    for (const PellixScreen& screen : screens)
        sockets.push_back({screen.fd(), POLLIN, 0});
    return stopSignal().waitFor(sockets, PellixScreen::timeout);
}

void PellixModule::updateSources()
{
    HandOver::Update update(readings);
    for (DeviceSource* listed : readings.sources()) {
        // The cast holds because createNode adds nothing but PellixSource nodes to `readings`.
        auto& source = static_cast<PellixSource&>(*listed);
        // Without a point in this pass, a source repeats its last place and button, and the
        // confidence of 0 marks them as old.
        const bool found = source.follow(points);
        const PellixPoint& point = source.point();
        // zValue is put in before the mapping, so it is remapped together with x and y.
        float position[] = {static_cast<float>(point.x), static_cast<float>(point.y), zValue};
        mapping.correctData(position);

        Event& event = update.change(source);
        event.setPosition(position);
        event.setOrientation(orientation.data());
        event.setButton(point.pressed);
        event.setConfidence(found ? 1 : 0);
        event.timeStamp();
    }
}

} // namespace qv
