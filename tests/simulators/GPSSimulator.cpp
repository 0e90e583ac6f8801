/*
 * Plays a GPS receiver on a pseudo-terminal and a correction server on a TCP port, both from one
 * worker thread that the constructor starts. Each round looks for a new client, records what has
 * arrived from both sides, and then sends the reports and the correction block unless the
 * simulator is silent. The mutex guards the two records, which the worker extends and callers read
 * as copies.
 */
#include "simulators/GPSSimulator.h"

#include "tool/Format.h"

#include <numeric>

namespace qv::test {
namespace {

constexpr auto period = 20ms;
constexpr std::size_t longestRecord = 65536;

} // namespace

std::string nmeaSentence(std::string_view text)
{
    // The checksum is the XOR of the text alone, without "$" and "*", so "A" becomes "$A*41" and
    // CR LF.
    const unsigned checksum = std::accumulate(text.begin(), text.end(), 0u, std::bit_xor<std::uint8_t>());
    return '$' + std::string(text) + formatText("*%02X\r\n", checksum);
}

GPSSimulator::GPSSimulator()
{
    worker.start([this] { run(); });
}

std::string GPSSimulator::configuration() const
{
    return formatText("<GPSConfig dev='%s' DGPSserver='127.0.0.1' DGPSport='%d'/>", receiver.path().c_str(),
                      server.port());
}

std::string GPSSimulator::correctionBlock()
{
    std::string block(256, '\0');
    std::iota(block.begin(), block.end(), 0);
    return block;
}

std::string GPSSimulator::receivedByReceiver() const
{
    const std::lock_guard lock(mutex);
    return atReceiver;
}

std::string GPSSimulator::receivedByServer() const
{
    const std::lock_guard lock(mutex);
    return atServer;
}

void GPSSimulator::run()
{
    const std::string report = nmeaSentence("GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,") +
                               nmeaSentence("GPVTG,054.7,T,034.4,M,005.5,N,010.2,K") +
                               nmeaSentence("HCHDG,98.3,0.0,E,12.6,W") + nmeaSentence("PGRMZ,246,f,3");
    const std::string corrections = correctionBlock();
    Channel client;
    while (stopSignal().pause(period)) {
        // A newly accepted client replaces the one before it.
        if (Channel newClient = server.accept(0s); newClient.isOpen())
            client = std::move(newClient);
        listenTo(receiver, atReceiver);
        listenTo(client, atServer);
        if (silent)
            continue;
        // As on a real line, what nobody reads is lost.
        writeAll(receiver.fd(), asBytes(report), 0s, stopSignal());
        writeAll(client.fd(), asBytes(corrections), 0s, stopSignal());
    }
}

void GPSSimulator::listenTo(Channel& channel, std::string& record)
{
    const std::string bytes = channel.receiveSome(0s);
    const std::lock_guard lock(mutex);
    // The limit is checked before appending, so the last read may carry a record past 65536 bytes.
    // After that, input is still taken off the line but dropped.
    if (record.size() < longestRecord)
        record += bytes;
}

} // namespace qv::test
