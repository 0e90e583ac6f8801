#include "simulators/EndoScoutSimulator.h"

#include "tool/Format.h"

namespace qv::test {

std::string EndoScoutSimulator::shortRecord(std::string_view text)
{
    return formatText("%-16s", std::string(text).c_str());
}

std::string EndoScoutSimulator::longRecord(std::string_view text)
{
    return formatText("%-89s", std::string(text).c_str());
}

void EndoScoutSimulator::serve(Channel& client)
{
    const auto answer = [&](const std::string& record) {
        return receive(client, 1) == "\r" && send(client, record, 10ms);
    };
    bool connected = answer(shortRecord("READY")) && answer(shortRecord("#"));
    for (int x = 1; connected; ++x)
        connected = answer(longRecord(formatText("DATA1 %d -2.5 30 0.1 0.7 -0.5 0.5 0 0000", x)));
}

} // namespace qv::test
