#include "input/gps/GPS_Handler.h"

#include "core/io/StreamIo.h"
#include "input/gps/GPSDriver.h"

#include <ace/Reactor.h>

namespace qv {

using namespace std::chrono_literals;

GPS_Handler::GPS_Handler(GPSDriver& driver) : ACE_Event_Handler(driver.getReactor()), driver(driver) {}

GPS_Handler::~GPS_Handler()
{
    reactor()->remove_handler(this, READ_MASK | DONT_CALL);
}

bool GPS_Handler::open(const std::string& device, int baudrate)
{
    return serialLine.open(device, baudrate) && reactor()->register_handler(this, READ_MASK) == 0;
}

int GPS_Handler::handle_input(ACE_HANDLE)
{
    const auto [status, bytes] = readSome(serialLine.fd(), lines.room(), 0s, driver.stopSignal());
    if (status != IoStatus::Done) {
        driver.pauseAfterError();
        return 0;
    }
    lines.add(bytes.size());
    while (const char* line = lines.nextLine())
        driver.handleLine(line);
    return 0;
}

} // namespace qv
