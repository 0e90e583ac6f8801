/*
 * Sets up parallel ports as button inputs and polls them. createNode validates the address,
 * obtains access and switches the port's direction through openPort, and only then creates and
 * records the source. pushEvent hands the shared PortIo to each recorded source, which reads its
 * own port and decides whether to emit.
 */
#include "input/parbutton/ParButtonModule.h"

#include "tool/Format.h"
#include "tool/qv_ace_log.h"

#include <cerrno>

namespace qv {
namespace {

// The registers, as offsets from the port's address.
constexpr int dataRegister = 0;
constexpr int controlRegister = 2;
constexpr unsigned registerCount = 3;

constexpr std::uint8_t dataLinesAreInputs = 0x20;

/// Below this lie the mainboard's DMA and interrupt controllers, which a dev="1" meant as "the first port" would upset.
constexpr int lowestAddress = 0x100;
// Leaves room for the control register: 0xFFFD + 2 is 0xFFFF, the last port that fits PortIo's 16
// bits.
constexpr int highestAddress = 0xFFFF - controlRegister;

} // namespace

ParButtonModule::ParButtonModule() : ParButtonModule(PortIo::hardware()) {}

ParButtonModule::ParButtonModule(std::unique_ptr<PortIo> ports) : ports(std::move(ports)) {}

Node* ParButtonModule::createNode(const std::string& name, StringTable& attributes)
{
    if (name != "ParButtonSource")
        return nullptr;

    const std::string& device = attributes.get("dev");
    // Checked before the port is touched, so a repeated name does not write to the registers
    // again.
    if (sources.contains(device)) {
        logInfo("qv:ParButtonSource on port %s already defined!\n", device.c_str());
        return nullptr;
    }
    const std::optional<int> address = attributes.getInt("dev");
    if (!address) {
        logInfo("qv:ParButtonModule not an address %s\n", device.c_str());
        return nullptr;
    }
    if (!openPort(*address, device))
        return nullptr;

    auto* source = new ParButtonSource(*address);
    sources[device] = source;
    logInfo("qv:Build ParButtonSource on %s\n", device.c_str());
    return source;
}

bool ParButtonModule::openPort(int address, const std::string& device)
{
    if (address < lowestAddress || address > highestAddress) {
        logError("qv:ParButtonModule cannot use port %s: not an address from %#x to %#x\n", device.c_str(),
                 lowestAddress, highestAddress);
        return false;
    }
    // Access covers the three registers from the address on and must be granted before the writes
    // below. A nonzero answer is an errno value.
    if (const int error = ports->requestAccess(address, registerCount)) {
        logError("qv:ParButtonModule cannot use port %s: %s%s\n", device.c_str(), errorText(error).c_str(),
                 error == EPERM ? " (port access needs CAP_SYS_RAWIO)" : "");
        return false;
    }
    ports->write(address + dataRegister, 0);
    ports->write(address + controlRegister, dataLinesAreInputs);
    return true;
}

void ParButtonModule::pushEvent()
{
    // Inserting into a std::map leaves its iterators valid, so a callback that creates a source
    // does not upset this loop.
    for (const auto& [device, source] : sources)
        source->push(*ports);
}

} // namespace qv
