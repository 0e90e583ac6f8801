/*
 * Answers each line it receives: an empty one with the records of all bodies, any other with "OK".
 * Tests replace bodies under the mutex; their number is fixed by the constructor.
 */
#include "simulators/TessalySimulator.h"

#include "tool/Format.h"

namespace qv::test {

TessalySimulator::TessalySimulator(int bodyCount)
{
    for (int number = 0; number < bodyCount; ++number)
        bodies.push_back({.position = {number + 1.0f, 20, 300}});
    serve('\n');
}

std::string TessalySimulator::configuration() const
{
    return formatText("<TessalyConfig serial_port='%s' maxbodies='%zu'/>", line().path().c_str(), bodies.size());
}

std::string TessalySimulator::record(const Body& body)
{
    // The names bind in the order in which Body declares its members, so reordering those would
    // change the output. A record has 100 characters as long as its values fit their fields.
    const auto& [position, u, v, status, button] = body;
    return formatText("%2x <%9.3f %9.3f %9.3f %5x %9.6f %9.6f %9.6f %9.6f %9.6f %9.6f>", button, position[0],
                      position[1], position[2], status, u[0], u[1], u[2], v[0], v[1], v[2]);
}

void TessalySimulator::setBody(int number, const Body& body)
{
    const std::lock_guard lock(mutex);
    // A number outside the range makes at() throw.
    bodies.at(number) = body;
}

std::string TessalySimulator::answer(const std::string& command)
{
    if (!command.empty())
        return "OK\r";
    std::string records;
    for (const Body& body : bodies)
        records += record(body);
    return records;
}

} // namespace qv::test
