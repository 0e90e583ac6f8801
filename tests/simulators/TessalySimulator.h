#pragma once

#include "simulators/CommandSimulator.h"

#include <array>

namespace qv::test {

/// A Tessaly tracker. Body n rests at n + 1, 20, 300, unrotated, until it is told otherwise.
class TessalySimulator final : public CommandSimulator {
public:
    struct Body {
        std::array<float, 3> position{};
        std::array<float, 3> u{1, 0, 0};
        std::array<float, 3> v{0, 1, 0};
        /// Printed in hexadecimal.
        unsigned status = 0;
        bool button = false;
    };

    /// It reports that many bodies, and its configuration asks for them.
    explicit TessalySimulator(int bodyCount = 2);
    ~TessalySimulator() override { worker.stop(); }

    std::string configuration() const override;
    std::string source() const override { return "<TessalySource number='0' tool='wand'/>"; }

    /// What the device sends for one body.
    static std::string record(const Body& body);

    void setBody(int number, const Body& body);

private:
    std::string answer(const std::string& command) override;

    std::vector<Body> bodies;
};

} // namespace qv::test
