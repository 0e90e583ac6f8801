#include "input/gps/GPSReactor.h"

#include <ace/Dev_Poll_Reactor.h>
#include <ace/Sig_Handler.h>

#include <system_error>

namespace qv {
namespace {

constexpr bool ownImplementation = true;

/// On epoll, because ACE's default is select, which overruns its sets from descriptor 1024 on. No size is
/// given, since ACE would make it the process's limit on descriptors.
ACE_Reactor_Impl* newImplementation()
{
    // Never destroyed: that would reset every signal that the host handles through ACE.
    static auto* const signalHandler = new ACE_Sig_Handler;
    constexpr int withoutNotifyPipe = 1;
    constexpr int maskSignals = 0;
    return new ACE_Dev_Poll_Reactor(signalHandler, nullptr, withoutNotifyPipe, nullptr, maskSignals);
}

} // namespace

GPSReactor::GPSReactor(const StopSignal& stop)
    : ACE_Reactor(newImplementation(), ownImplementation), stopHandle(stop.fd())
{
    if (!initialized() || register_handler(stopHandle, &stopHandler, ACE_Event_Handler::READ_MASK) != 0)
        throw std::system_error(errno, std::generic_category(), "cannot create a reactor");
    // Or any signal that the host catches on this thread would end the loop.
    restart(true);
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
