#pragma once

#include "support/Loopback.h"
#include "support/Pty.h"
#include "support/Simulator.h"

#include <mutex>

namespace qv::test {

/// "$", the text, its checksum and CR LF.
std::string nmeaSentence(std::string_view text);

/// A GPS receiver at 48.1173 north, 11.5167 east that reports fix, course, heading and altitude 50 times a second, and
/// a correction server that sends a block just as often.
class GPSSimulator final : public Simulator {
public:
    GPSSimulator();
    ~GPSSimulator() override { worker.stop(); }

    std::string configuration() const override;
    std::string source() const override { return "<GPSSource/>"; }

    /// Every byte value, once.
    static std::string correctionBlock();

    // The first bytes that each has got.
    std::string receivedByReceiver() const;
    std::string receivedByServer() const;

private:
    void run();
    void listenTo(Channel& channel, std::string& record);

    Pty receiver;
    TcpListener server;

    mutable std::mutex mutex;
    std::string atReceiver;
    std::string atServer;
};

} // namespace qv::test
