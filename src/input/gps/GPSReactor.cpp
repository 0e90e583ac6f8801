#include "input/gps/GPSReactor.h"

#include <ace/ACE.h>
#include <ace/Dev_Poll_Reactor.h>
#include <ace/Sig_Handler.h>

#include <algorithm>
#include <system_error>

namespace qv {
namespace {

constexpr bool ownImplementation = true;

/// ACE allocates a table entry for every descriptor that the process may open, and containers can allow a billion.
constexpr int mostDescriptors = 1 << 20;

/// On epoll, because ACE's default is select, which overruns its sets from descriptor 1024 on.
ACE_Reactor_Impl* newImplementation()
{
    // Never destroyed: that would reset every signal that the host handles through ACE.
    static auto* const signalHandler = new ACE_Sig_Handler;
    constexpr int withoutNotifyPipe = 1;
    constexpr int maskSignals = 0;
    // Or any signal that the host catches on this thread would end the loop.
    constexpr bool restart = true;
    // ACE makes the size the process's limit, so it is below the present limit only where that is out of all reason.
    const std::size_t size = std::min(ACE::max_handles(), mostDescriptors);
    return new ACE_Dev_Poll_Reactor(size, restart, signalHandler, nullptr, withoutNotifyPipe, nullptr, maskSignals);
}

} // namespace

GPSReactor::GPSReactor(const StopSignal& stop)
    : ACE_Reactor(newImplementation(), ownImplementation), stopHandle(stop.fd())
{
    if (!initialized() || register_handler(stopHandle, &stopHandler, ACE_Event_Handler::READ_MASK) != 0)
        throw std::system_error(errno, std::generic_category(), "cannot create a reactor");
}

GPSReactor::~GPSReactor()
{
    remove_handler(stopHandle, ACE_Event_Handler::READ_MASK | ACE_Event_Handler::DONT_CALL);
}

int GPSReactor::StopHandler::handle_input(ACE_HANDLE)
{
    return reactor()->end_reactor_event_loop();
}

} // namespace qv
