/*
 * Builds a synthetic three-channel scan as a stream of packets and plays it to each client in a
 * loop. sample() computes the values, line() encodes a row of them, packet() adds the header, and
 * wholeScan() joins the packets and ends with one that carries only the complete flag. Tests can
 * call the static parts themselves to work out what to expect or to build other packets.
 */
#include "simulators/RDSSimulator.h"

#include "tool/Format.h"

#include <numbers>
#include <random>

namespace qv::test {
namespace {

constexpr int side = 256;
constexpr std::size_t startPacketSize = 28;

std::uint32_t checksum(std::string_view part)
{
    // The sum is unsigned and wraps at 32 bits.
    std::uint32_t sum = 0;
    for (ByteReader reader(asBytes(part)); reader.ok();)
        sum += reader.read<std::uint32_t>();
    return sum;
}

/// The rows go from the outside in.
std::string wholeScan()
{
    // The rows run 0, 255, 1, 254 and so on to 127, 128, with all three channels of a row before
    // the next row.
    std::string stream;
    for (int outer = 0; outer < side / 2; ++outer)
        for (const int row : {outer, side - 1 - outer})
            for (int channel = 0; channel < RDSSimulator::channels; ++channel) {
                const auto sampleAt = [&](int column) { return RDSSimulator::sample(channel, row, column); };
                stream += RDSSimulator::packet(RDSSimulator::lineFlag, RDSSimulator::line(sampleAt), "line");
            }
    return stream + RDSSimulator::packet(RDSSimulator::completeFlag);
}

} // namespace

std::string RDSSimulator::configuration() const
{
    return formatText("<RDSConfig%s channels='%d'/>", serverAttributes(port()).c_str(), channels);
}

std::string RDSSimulator::source() const
{
    return formatText("<RDSRecon channels='%d' lineorder='out_in'><RDSSource number='1'/></RDSRecon>", channels);
}

RDSSimulator::Sample RDSSimulator::sample(int channel, int row, int column)
{
    const auto spot = [&](double brightness, int y, int x) {
        return std::polar(brightness, 2 * std::numbers::pi * (y * row + x * column) / side + channel);
    };
    // The channel gains are 1, 1.25 and 1.5, so no part exceeds 2.25 before rounding and each fits
    // a 16-bit integer. Channel 0 at row 0, column 0 is 1 + 0.5 = 1.5, which rounds to 2.
    const Sample exact = (1 + 0.25 * channel) * (spot(1, 40, 10) + spot(0.5, 199, 170));
    return {std::round(exact.real()), std::round(exact.imag())};
}

std::string RDSSimulator::packet(std::uint32_t flags, const std::string& raw, const std::string& message)
{
    constexpr std::uint32_t unused = 0xA5A5A5A5;
    const auto rawSize = static_cast<std::uint32_t>(raw.size());
    const auto messageSize = static_cast<std::uint32_t>(message.size());
    // Thirteen words make a 52-byte header. The sizes let a reader find the end of the raw part
    // and of the message behind it.
    return bigEndian<std::uint32_t>({1, unused, unused, unused, unused, checksum(raw), checksum(message), rawSize,
                                     messageSize, unused, unused, unused, flags}) +
           raw + message;
}

std::string RDSSimulator::line(const std::function<Sample(int column)>& sampleAt)
{
    std::vector<std::int16_t> values;
    for (int column = 0; column < side; ++column) {
        const Sample value = sampleAt(column);
        // The imaginary part goes before the real one. A line of 256 samples takes 1024 bytes.
        values.push_back(static_cast<std::int16_t>(value.imag()));
        values.push_back(static_cast<std::int16_t>(value.real()));
    }
    return bigEndian(values);
}

void RDSSimulator::serve(Channel& client)
{
    const std::string scan = wholeScan();
    // The generator has its default seed, so every connection gets the same sequence of piece
    // sizes.
    std::minstd_rand random;
    std::uniform_int_distribution<std::size_t> pieceSize(1, 3000);

    // Only the length of the start packet matters here; its content is not looked at.
    bool connected = !receive(client, startPacketSize).empty();
    while (connected) {
        for (std::size_t sent = 0; connected && sent < scan.size();) {
            const std::string_view piece = std::string_view(scan).substr(sent, pieceSize(random));
            connected = send(client, piece);
            // The last piece may be shorter than the size drawn, so the position advances by what
            // the piece really holds.
            sent += piece.size();
        }
        connected = connected && stopSignal().pause(200ms);
    }
}

} // namespace qv::test
