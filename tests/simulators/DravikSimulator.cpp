#include "simulators/DravikSimulator.h"

#include "tool/Format.h"

#include <numeric>

namespace qv::test {

DravikSimulator::DravikSimulator(std::string service, int number, std::uint16_t port)
    : ScannerSimulator(port), service(std::move(service)), number(number)
{
    startServing();
}

std::string DravikSimulator::source() const
{
    return formatText("<DravikSource number='%d' service='%s'%s/>", number, service.c_str(),
                      serverAttributes(port()).c_str());
}

std::string DravikSimulator::message(const std::string& body)
{
    return bigEndian<std::uint32_t>({static_cast<std::uint32_t>(body.size())}) + body;
}

std::string DravikSimulator::trackingRecord(float x, std::int32_t status0, std::int32_t status1)
{
    return bigEndian<std::int32_t>({status0, status1}) + bigEndian<float>({x, 2, 3, 0.1f, 0.7f, -0.5f, 0.5f}) +
           bigEndian<float>({x, 20, 30, 0, 0.6f, 0, 0.8f});
}

std::string DravikSimulator::imageRecord(std::uint32_t wsid, std::uint32_t xdim, std::uint32_t ydim,
                                         const std::vector<std::int16_t>& pixels)
{
    const auto unused = [](std::size_t count) { return std::string(count, '?'); };
    return unused(4) + bigEndian<std::uint32_t>({wsid, 4000000000, 3}) + unused(36) +
           bigEndian<float>({1, 2, 23, 1, 12, 23, 1, 2, 3, 1, 12, 3, 2.5f}) + unused(8) +
           bigEndian<std::uint32_t>({xdim, ydim}) + unused(12) + bigEndian(pixels);
}

std::string DravikSimulator::receiveMessage(Channel& client) const
{
    const std::string length = receive(client, sizeof(std::uint32_t));
    return receive(client, ByteReader(asBytes(length)).read<std::uint32_t>());
}

void DravikSimulator::serve(Channel& client)
{
    std::vector<std::int16_t> ramp(256 * 256);
    std::iota(ramp.begin(), ramp.end(), INT16_MIN);

    const bool tracking = receiveMessage(client).starts_with("tracking ");
    bool connected = receiveMessage(client) == "start";
    for (int count = 1; connected; ++count)
        connected = tracking ? send(client, message(trackingRecord(count)), 10ms)
                             : send(client, message(imageRecord(count, 256, 256, ramp)), 100ms);
}

} // namespace qv::test
