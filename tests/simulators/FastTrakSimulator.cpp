#include "simulators/FastTrakSimulator.h"

#include "tool/Format.h"

namespace qv::test {

FastTrakSimulator::FastTrakSimulator(bool isotrak) : isotrak(isotrak)
{
    worker.start([this] {
        while (!stopSignal().isRaised())
            serve();
    });
}

std::string FastTrakSimulator::configuration(const std::string& moreAttributes) const
{
    return formatText("<FastTrakConfig type='%s' stations='2' device='%s' %s/>", isotrak ? "isotrak" : "fasttrak",
                      serial.pty.path().c_str(), moreAttributes.c_str());
}

std::string FastTrakSimulator::fastrakRecord(int station)
{
    std::string data;
    for (const int word : {station, -4096, 200, 4096, 2048, -2048, -8192})
        data += {static_cast<char>(word & 0x7F), static_cast<char>(word >> 7 & 0x7F)};
    data.front() |= '\x80';
    return formatText("0%d ", station) + data;
}

std::string FastTrakSimulator::isotrakRecord(int station, char status)
{
    return formatText("0%d%c   %d.00-4096.0 200.01 0.5000 0.2500-0.2500-1.0000\r\n", station, status, station);
}

void FastTrakSimulator::serve()
{
    const std::string_view pending = serial.pending(stopSignal());
    for (const char character : pending) {
        const bool single = atCommandStart && (character == 'P' || character == 'c' || character == 'C');
        if (single && character == 'P')
            sendRecords();
        else if (single)
            streaming = character == 'C';
        atCommandStart = single || character == '\r';
    }
    serial.consume(pending.size());
    if (streaming)
        sendRecords();
}

void FastTrakSimulator::sendRecords()
{
    if (!silent)
        serial.send(isotrak ? isotrakRecord(1, '*') + isotrakRecord(2, '@') : fastrakRecord(1) + fastrakRecord(2));
}

} // namespace qv::test
