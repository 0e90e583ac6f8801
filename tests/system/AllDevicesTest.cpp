/*
 * Runs the program against many simulated devices at once and checks that their readings reach TCP
 * and UDP clients, both before and after the devices fall silent. Lab starts the simulators and
 * builds the configuration, in which each entry of `stations` goes out under its index.
 * stationsMissingOverTcp uses that index to trace a message back to its entry. A second test
 * checks which modules a plain Context has and which ones addKTXModules brings.
 */
#include "core/io/Bytes.h"
#include "network/Datagram.h"
#include "registration.h"
#include "simulators/ARTSimulator.h"
#include "simulators/DravikSimulator.h"
#include "simulators/DynaSightSimulator.h"
#include "simulators/EndoScoutSimulator.h"
#include "simulators/FOBSimulator.h"
#include "simulators/FastTrakSimulator.h"
#include "simulators/GPSSimulator.h"
#include "simulators/MulticastInputSimulator.h"
#include "simulators/NDISimulator.h"
#include "simulators/OrientationSimulator.h"
#include "simulators/PellixSimulator.h"
#include "simulators/RDSSimulator.h"
#include "simulators/TessalySimulator.h"
#include "simulators/UltraTrakSimulator.h"
#include "support/Capture.h"
#include "support/Files.h"
#include "system/ConsoleProgram.h"
#include "tool/Format.h"

#include <gmock/gmock.h>

#include <set>

namespace qv::test {
namespace {

using testing::HasSubstr;

/// FOB alone needs ten seconds to be set up, and may need two attempts.
constexpr auto setUpTime = 70s;

// The fold over the comma makes the devices in the order of the template arguments. An initializer
// list would not do, as it would have to copy the unique_ptrs.
template <class... Devices>
std::vector<std::unique_ptr<Simulator>> startAll()
{
    std::vector<std::unique_ptr<Simulator>> devices;
    (devices.push_back(std::make_unique<Devices>()), ...);
    return devices;
}

/// A configuration with every module, in which each station goes out over TCP and UDP.
class Lab {
public:
    Lab()
    {
        // Devices come first, so a device has the same index in `stations` as in `devices`.
        for (const auto& device : devices)
            stations.push_back(device->source());
        // Takes its events from this same configuration: the NetworkSink with number 0 on this
        // port carries the first device's station, which thus comes back as a station of its own.
        stations.push_back(
            formatText("<NetworkSource mode='unicast' address='127.0.0.1' port='%u' number='0'/>", udpPort));
        stations.emplace_back("<ElasticFilter><FileSource file='replayed.txt'/></ElasticFilter>");
        stations.emplace_back("<ButtonHoldFilter><PlayerSource file='replayed.txt'/></ButtonHoldFilter>");
        stations.emplace_back("<Callback><GroupGate><Override><TestSource/></Override></GroupGate></Callback>");
        // The program works in the scratch directory, so the graph can name this file without a
        // path.
        writeFile("replayed.txt", "0 {1.000000-0<0:}\n");
    }

    std::string writeConfiguration() const
    {
        std::string text = "<!DOCTYPE Quorvane SYSTEM 'quorvane.dtd'><Quorvane><configuration>"
                           "<LogConfig file='on' filename='log.txt'/><TimeConfig sleep='5'/><ConsoleConfig/>";
        for (const auto& device : devices)
            text += device->configuration();
        text += formatText("<TCPConfig port='%u'/>", tcpPort) + R"(
              <TestConfig/><NetworkSinkConfig/><NetworkSourceConfig/><FileConfig/><PlayerConfig/><CallbackConfig/>
              <GroupGateConfig/><InterpolatorConfig/><ButtonHoldFilterConfig/><SerButtonConfig/><ParButtonConfig/>
              <XSensConfig/><SpeechRecoConfig language='english'/>
              <InterSenseConfig><InterSenseTracker id='absent'/></InterSenseConfig>
            </configuration>
            <SpeechRecoSource/><ConsoleSink><ConsoleSource number='0'/></ConsoleSink>)";
        text += "<SerButtonSource serial_port='" + footSwitch.path() + "'/>";
        // Both sinks wrap the same source and carry the same number. With 14 devices, these are
        // stations 0 to 13, the NetworkSource is 14 and the Callback chain, added last, is 17.
        for (std::size_t i = 0; i < stations.size(); ++i)
            text += formatText("<TCPSink station='%zu'><NetworkSink mode='unicast' port='%u' number='%zu'>%s"
                               "</NetworkSink></TCPSink>",
                               i, udpPort, i, stations[i].c_str());
        return writeFile("lab.xml", text + "</Quorvane>");
    }

    // Const although the devices change, since a const Lab does not make the objects behind its
    // pointers const. The test holds its Lab as const.
    void setSilent(bool on) const
    {
        for (const auto& device : devices)
            device->setSilent(on);
    }

    const std::uint16_t tcpPort = reservePort();
    const std::uint16_t udpPort = reservePort();
    std::vector<std::string> stations;

private:
    // The simulators run from here on, before the program is started. Their order decides the
    // station numbers.
    const std::vector<std::unique_ptr<Simulator>> devices =
        startAll<ARTSimulator, DravikSimulator, DynaSightSimulator, EndoScoutSimulator, FastTrakSimulator, FOBSimulator,
                 GPSSimulator, MulticastInputSimulator, NDISimulator, OrientationSimulator, PellixSimulator,
                 RDSSimulator, TessalySimulator, UltraTrakSimulator>();
    // Gives SerButtonSource a line that it can open; nothing is sent on it here.
    Pty footSwitch;
};

/// Comes as a TCP client, stays until every station has reported a few times, and goes without a word. Answers the
/// stations that did not report.
std::set<std::string> stationsMissingOverTcp(const Lab& lab, ConsoleProgram& console)
{
    constexpr std::size_t messageSize = 6;
    // More than an initial event and one that was waiting for a client.
    constexpr int enoughMessages = 3;

    Channel client = connectTo(lab.tcpPort);
    // The set holds the graph text of the stations, so that a failed expectation prints which
    // sources were missing.
    std::set<std::string> missing(lab.stations.begin(), lab.stations.end());
    std::vector<int> counts(lab.stations.size());
    const auto allHaveReported = [&] {
        // With no time to wait, this drains what has already come. An incomplete message stays in
        // the Channel for the next poll: of 14 bytes, two messages are taken and 2 bytes remain.
        for (std::string message; !(message = client.receive(messageSize, 0s)).empty();) {
            // A message begins with its station number, and the rest is not looked at.
            const auto station = ByteReader(asBytes(message)).read<std::int32_t>();
            // `at` throws for a number outside the list. The comparison is for equality, so a
            // station is erased once, at its third message, and later ones only count on.
            if (++counts.at(station) == enoughMessages)
                missing.erase(lab.stations[station]);
        }
        // Also true once the program has ended, so that a crash does not cost the whole set-up
        // time. `missing` is then still filled, and the caller's check fails.
        return missing.empty() || !console.program.isRunning();
    };
    EXPECT_TRUE(console.waitWhileReading(allHaveReported, setUpTime));
    return missing;
}

void subscribeAndLeave(const Lab& lab)
{
    UdpPeer subscriber;
    subscriber.sendTo(lab.udpPort, subscription::subscribe);
    // Waiting for a datagram shows that the subscription has taken effect before it is cancelled.
    // Both requests come from the same peer, hence from the same port.
    const std::string datagram = subscriber.receive();
    EXPECT_TRUE(DatagramDecoder(asBytes(datagram)).next());
    subscriber.sendTo(lab.udpPort, subscription::leave);
}

std::string logText()
{
    return readFile(scratchPath("log.txt"));
}

TEST(AllDevices, FallSilentAndComeBackWhileClientsComeAndGo)
{
    const Lab lab;
    ConsoleProgram console(lab.writeConfiguration());
    // The log is read only if the assertion fails, so it shows the state at that moment.
    ASSERT_THAT(stationsMissingOverTcp(lab, console), testing::IsEmpty()) << logText();
    subscribeAndLeave(lab);

    // Only text after this position counts, as the same messages may have been logged during
    // set-up.
    const std::size_t logBeforeSilence = logText().size();
    lab.setSilent(true);
    const auto driversHaveNoticed = [&] {
        const std::string log = logText().substr(logBeforeSilence);
        // Both messages are needed, whichever comes first.
        return occurrences(log, "FastTrakModule: no data received") > 0 && occurrences(log, "select time out") > 0;
    };
    EXPECT_TRUE(console.waitWhileReading(driversHaveNoticed));
    lab.setSilent(false);

    // A new client with counts from zero, so each station has to report three more times after the
    // silence.
    ASSERT_THAT(stationsMissingOverTcp(lab, console), testing::IsEmpty()) << logText();
    subscribeAndLeave(lab);
    EXPECT_EQ(console.quit(), 0);

    // Read only after the program has quit, so that what it logs while stopping is included.
    const std::string log = logText();
    EXPECT_THAT(log, testing::Not(HasSubstr("Could not parse")));
    // Each text has to occur somewhere in the log; their order is not checked.
    for (const char* fromAWorker :
         {"TCPModule : new connection", "starting ultratrak module thread", "FOBModule Framerate", "pinging tracker",
          "Stopping DynaSight module thread", "Stopping Orientation module thread", "starting Pellix module thread",
          "starting endoscout module thread", "starting Raw Data Server module thread", "GPSDriver::send_rtcm"})
        EXPECT_THAT(log, HasSubstr(fromAWorker));
    // UltraTrak, EndoScout, the network sender and the network receiver.
    EXPECT_EQ(occurrences(log, "qv:Stopping thread\n"), 4);
}

TEST(AllModules, AreRegisteredByTheLibraryOrByTheProgram)
{
    // Nothing is added to this context, so it shows what the library registers by itself.
    Context context(1);
    for (const std::string name : {"Log",       "Test",          "NetworkSink",    "Orientation",
                                   "Console",   "NetworkSource", "MulticastInput", "InterSense",
                                   "Time",      "File",          "ParButton",      "TCP",
                                   "FOB",       "FastTrak",      "ARTDataTracker", "UltraTrak",
                                   "GroupGate", "SpeechReco",    "Interpolator",   "ButtonHoldFilter",
                                   "GPS",       "DynaSight",     "Pellix",         "Callback",
                                   "XSens"})
        EXPECT_NE(context.getModule(name + "Config"), nullptr) << name;

    Context program(1);
    addKTXModules(&program);
    for (const std::string name : {"NDI", "SerButton", "Tessaly", "Player", "Dravik", "EndoScout", "RDS"}) {
        // Checked against the plain context too, so that a module which moves into the library is
        // noticed here.
        EXPECT_EQ(context.getModule(name + "Config"), nullptr) << name;
        EXPECT_NE(program.getModule(name + "Config"), nullptr) << name;
    }
}

} // namespace
} // namespace qv::test
