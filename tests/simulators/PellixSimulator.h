#pragma once

#include "support/Loopback.h"
#include "support/Simulator.h"

namespace qv::test {

/// One screen, which serves one client at a time. After the exact GO block it answers each exact PING block.
class PellixSimulator final : public Simulator {
public:
    explicit PellixSimulator(std::string answer = "2,Y,120,455,N,300,80\n\r");
    ~PellixSimulator() override { worker.stop(); }

    std::string configuration() const override;
    std::string source() const override { return "<PellixSource number='0'/>"; }

    std::uint16_t port() const { return listener.port(); }

    static inline const std::string goBlock = "GO\n\r" + std::string(28, '\0');
    static inline const std::string pingBlock = "PING\n\r" + std::string(10, '\0');

private:
    void serve(Channel client);

    const std::string answer;
    TcpListener listener;
};

} // namespace qv::test
