/*
 * Reads modem lines on demand and emits only when the buttons differ from those in the event,
 * which doubles as the memory of the last state.
 */
#include "serbutton/SerButtonSource.h"

#include <sys/ioctl.h>

namespace qv {
namespace {

unsigned short buttonsOf(int lines)
{
    // CTS and CD together give 1 | 4 = 5.
    return (lines & TIOCM_CTS ? 1 : 0) | (lines & TIOCM_DSR ? 2 : 0) | (lines & TIOCM_CD ? 4 : 0);
}

} // namespace

SerButtonSource::SerButtonSource(FileDescriptor newDevice, ModemRequest newRequest)
    : device(std::move(newDevice)), request(std::move(newRequest))
{
    if (!device.isOpen())
        return;
    readLines();
    // Added to the lines just read, because TIOCMSET replaces the whole set.
    lines |= TIOCM_DTR | TIOCM_RTS;
    request(device.get(), TIOCMSET, &lines);
}

void SerButtonSource::poll()
{
    if (!device.isOpen())
        return;
    readLines();
    const unsigned short buttons = buttonsOf(lines);
    if (buttons == event.getButton())
        return;
    event.setButton(buttons);
    event.timeStamp();
    updateObservers(event);
}

void SerButtonSource::readLines()
{
    // A failed request keeps the old lines, so it releases no button.
    if (int current = 0; request(device.get(), TIOCMGET, &current) == 0)
        lines = current;
}

} // namespace qv
