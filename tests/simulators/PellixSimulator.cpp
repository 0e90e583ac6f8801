/*
 * Serves one TCP client at a time on a worker thread, expecting a 32-byte GO block and then
 * 16-byte PING blocks. Any block that differs ends the connection.
 */
#include "simulators/PellixSimulator.h"

namespace qv::test {

PellixSimulator::PellixSimulator(std::string answer) : answer(std::move(answer))
{
    worker.start([this] {
        // The short wait in accept() lets the loop notice a stop while nobody connects.
        while (!stopSignal().isRaised())
            if (Channel client = listener.accept(20ms); client.isOpen())
                serve(std::move(client));
    });
}

std::string PellixSimulator::configuration() const
{
    return "<PellixConfig hostname='127.0.0.1' screens='" + std::to_string(port()) + " 0 0'/>";
}

void PellixSimulator::serve(Channel client)
{
    StreamReader reader;
    const auto receive = [&](const std::string& block) {
        return reader.fill(client.fd(), block.size(), Deadline::never(), stopSignal()) == IoStatus::Done &&
               asText(reader.take(block.size())) == block;
    };
    if (receive(goBlock))
        while (receive(pingBlock))
            if (!silent)
                client.send(answer);
}

} // namespace qv::test
