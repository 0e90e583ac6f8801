#include "MainLoop.h"
#include "core/Context.h"
#include "core/OSUtils.h"
#include "registration.h"
#include "tool/Format.h"

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr double finalPauseMs = 1000;

/// A closed standard descriptor would go to the next recording, socket or serial line, and our messages with it.
void occupyClosedStandardDescriptors()
{
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        if (fcntl(fd, F_GETFD) < 0)
            open("/dev/null", O_RDWR);
}

} // namespace

int main(int argc, char** argv)
{
    using namespace qv;

    if (argc != 2) {
        print("Usage : %s configfile\n", argc > 0 ? argv[0] : "");
        return 1;
    }

    occupyClosedStandardDescriptors();
    Context context(1);
    addKTXModules(&context);
    addKTXCommonNodeFactory(&context);
    print("Context established.\n");

    if (!succeeds([&] { context.parseConfiguration(argv[1]); }))
        return 1;
    print("Parsing complete.\n\nStarting mainloop !\n");

    if (!runMainLoop(context))
        return 1;
    OSUtils::sleep(finalPauseMs);
    return 0;
}
