/*
 * Registers each new sink with its sender, which keeps a pointer but not ownership.
 */
#include "network/NetworkSink.h"

#include "network/NetworkSender.h"

namespace qv {

NetworkSink::NetworkSink(std::string stationName, std::int16_t number, NetworkSender* sender)
    : stationName(std::move(stationName)), number(number)
{
    sender->add(*this);
}

} // namespace qv
