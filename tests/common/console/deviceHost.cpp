// Usage: device_host line configuration <&- >&-
// A host program whose serial line lands on descriptors 0 and 1. It runs one cycle, says "ready" there, and waits.

#include "core/Context.h"
#include "tool/Format.h"

#include <fcntl.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 3 || open(argv[1], O_RDWR | O_NOCTTY) != STDIN_FILENO || dup(STDIN_FILENO) != STDOUT_FILENO)
        return 1;
    qv::Context context(1);
    context.parseConfiguration(argv[2]);
    context.start();
    context.pushEvents();
    context.pullEvents();
    qv::printText("ready");
    pause();
}
