/*
 * Answers a tracker's text commands from a small state machine: a global tracking mode and a map
 * of ports, each with its own state. A command passes from answer() to replyInSetup() and, if it
 * names a port, on to replyForPort(); while tracking, only INIT, TSTOP and TX get anything but a
 * mode error. Tests change ports and status bits under the mutex, and the next TX reply shows the
 * result.
 */
#include "simulators/NDISimulator.h"

#include "tool/Format.h"

namespace qv::test {
namespace {

constexpr char okay[] = "OKAY";
constexpr char invalidCommand[] = "ERROR01";
constexpr char invalidPort[] = "ERROR08";
constexpr char wrongMode[] = "ERROR0C";
constexpr char portNotInitialised[] = "ERROR0E";

constexpr unsigned toolAdded = 0x40;
constexpr unsigned toolRemoved = 0x80;

} // namespace

NDISimulator::NDISimulator(const std::vector<std::string>& toolIDs)
{
    for (const std::string& toolID : toolIDs)
        addPort(toolID);
    serve('\r');
}

std::string NDISimulator::framed(std::string_view reply)
{
    // A bitwise CRC-16 that starts at 0 and shifts right with the polynomial 0xA001. "OKAY" gives
    // A896, so "OKAYA896" and a carriage return are sent.
    unsigned crc = 0;
    for (const unsigned char byte : reply) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 1 ? crc >> 1 ^ 0xA001 : crc >> 1;
    }
    return std::string(reply) + formatText("%04X\r", crc);
}

void NDISimulator::plugIn(const std::string& toolID)
{
    const std::lock_guard lock(mutex);
    addPort(toolID);
    toolChanges |= toolAdded;
}

void NDISimulator::pullOut(const std::string& handle)
{
    const std::lock_guard lock(mutex);
    // The port stays in the map, listed as abandoned and reported as DISABLED, until PHF frees it.
    // An unknown handle makes at() throw.
    ports.at(handle).state = Port::Abandoned;
    toolChanges |= toolRemoved;
}

void NDISimulator::setRecord(const std::string& handle, std::string record)
{
    const std::lock_guard lock(mutex);
    ports.at(handle).record = std::move(record);
}

void NDISimulator::setSystemStatus(unsigned bits)
{
    const std::lock_guard lock(mutex);
    systemStatus = bits;
}

std::string NDISimulator::uploaded() const
{
    const std::lock_guard lock(mutex);
    return definition;
}

std::string NDISimulator::answer(const std::string& command)
{
    const std::size_t space = command.find(' ');
    // Even a command without parameters needs the space after its word.
    if (space == std::string::npos)
        return framed(invalidCommand);
    const std::string word = command.substr(0, space);

    // INIT ends tracking from either mode. TSTOP does so only while tracking; in setup it falls
    // through to the mode error.
    if (word == "INIT" || (tracking && word == "TSTOP")) {
        tracking = false;
        return framed(okay);
    }
    if (tracking)
        return framed(word == "TX" ? listTransforms() : wrongMode);
    return framed(replyInSetup(word, command.substr(space + 1)));
}

std::string NDISimulator::replyInSetup(const std::string& word, const std::string& parameters)
{
    if (word == "TX" || word == "TSTOP")
        return wrongMode;
    if (word == "SSTAT")
        return "000000";
    if (word == "VER")
        return "Firmware " + parameters + "\nSimulated\n";
    // "01" lists the ports to be freed, "02" those to be initialised, and any other parameter the
    // enabled ones.
    if (word == "PHSR")
        return listPorts(parameters == "01" ? Port::Abandoned : parameters == "02" ? Port::Occupied : Port::Enabled);
    if (word == "PHRQ")
        return addPort("WIRELESS");
    if (word == "TSTART") {
        tracking = true;
        return okay;
    }
    const std::string handle = parameters.substr(0, 2);
    // The check comes first because replyForPort() looks the handle up with at(), and substr(2)
    // needs at least two characters.
    return ports.contains(handle) ? replyForPort(word, handle, parameters.substr(2)) : invalidPort;
}

std::string NDISimulator::replyForPort(const std::string& word, const std::string& handle, const std::string& rest)
{
    Port& port = ports.at(handle);
    if (word == "PHINF")
        return formatText("02000000%-23s31", port.toolID.c_str());
    // A new port must go through PINIT before PENA, or it is refused.
    if (word == "PENA" && port.state == Port::Occupied)
        return portNotInitialised;

    if (word == "PINIT" || word == "PDIS") {
        port.state = Port::Initialised;
    } else if (word == "PENA") {
        port.state = Port::Enabled;
    } else if (word == "PHF") {
        // This leaves the reference to the port dangling, so nothing after it may use the port.
        ports.erase(handle);
    } else if (word == "PVWR") {
        // The first four digits are a hexadecimal offset. The definition is cut or zero-filled to
        // that length before the bytes are appended: "0002414A" keeps two bytes and adds 0x41 and
        // 0x4A. Sending a block again therefore drops whatever followed it.
        definition.resize(std::stoul(rest.substr(0, 4), nullptr, 16));
        for (std::size_t i = 4; i < rest.size(); i += 2)
            definition += static_cast<char>(std::stoul(rest.substr(i, 2), nullptr, 16));
    } else if (word != "PSOUT") {
        return invalidCommand;
    }
    return okay;
}

std::string NDISimulator::listPorts(int state) const
{
    std::string list;
    for (const auto& [handle, port] : ports)
        if (port.state == state)
            list += handle + "001";
    // Each entry has five characters, a two-digit handle and "001", so the length divided by 5 is
    // the count. Ports 0A and 0B give "020A0010B001".
    return formatText("%02zX", list.size() / 5) + list;
}

std::string NDISimulator::listTransforms()
{
    std::string reply = formatText("%02zX", ports.size());
    for (const auto& [handle, port] : ports)
        reply += handle + (port.state == Port::Enabled ? port.record : "DISABLED") + '\n';
    // The exchange clears the tool changes as they are reported, while the system status stays.
    // After plugIn() one reply ends in 0040 and the next in 0000.
    return reply + formatText("%04X", systemStatus | std::exchange(toolChanges, 0));
}

std::string NDISimulator::addPort(const std::string& toolID)
{
    // Handles only count upwards, so a freed one is not given out again.
    const std::string handle = formatText("%02X", nextHandle++);
    ports[handle].toolID = toolID;
    return handle;
}

} // namespace qv::test
