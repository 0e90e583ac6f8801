/*
 * Opens one serial port for each distinct path and keeps a pointer to its source in a map.
 * pushEvent and close walk that map, so a source has to outlive the module's last call to either.
 */
#include "serbutton/SerButtonModule.h"

#include "tool/Format.h"

#include <fcntl.h>
#include <sys/ioctl.h>

namespace qv {

SerButtonModule::SerButtonModule()
    : SerButtonModule([](int fd, unsigned long code, int* lines) { return ioctl(fd, code, lines); })
{}

Node* SerButtonModule::createNode(const std::string& name, StringTable& attributes)
{
    if (name != "SerButtonSource")
        return nullptr;
    const std::string& path = attributes.get("serial_port");
    if (sourcesByPath.contains(path)) {
        print("qv:SerButtonSource on port %s already defined!\n", path.c_str());
        return nullptr;
    }

    // Non-blocking, or the call could wait for a carrier, which here is a switch that nobody presses.
    const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    // A failed open still yields a source, which stays silent, and its path counts as taken from
    // then on.
    if (fd < 0)
        print(" ERROR: open serial port %s for footswitch failed\n", path.c_str());

    auto* source = new SerButtonSource(FileDescriptor(fd), request);
    sourcesByPath[path] = source;
    print("qv:Build SerButtonSource on %d\n", fd);
    return source;
}

void SerButtonModule::pushEvent()
{
    for (const auto& [path, source] : sourcesByPath)
        source->poll();
}

void SerButtonModule::close()
{
    // The sources stay in the map; a later poll finds the device closed and returns.
    for (const auto& [path, source] : sourcesByPath)
        source->close();
}

} // namespace qv
