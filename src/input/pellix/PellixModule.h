#pragma once

#include "core/DeviceModule.h"
#include "input/AxisMapping.h"
#include "input/pellix/PellixScreen.h"

namespace qv {

/// Follows the point whose index is its number, or the average of all points.
class PellixSource final : public DeviceSource {
public:
    PellixSource(int number, bool average) : DeviceSource(number), average(average) {}

    /// Worker thread. False, and `point` stays, if the points have none for this source.
    bool follow(std::span<const PellixPoint> points);
    const PellixPoint& point() const { return followed; }

private:
    const bool average;
    PellixPoint followed;
};

/// A client of the Pellix pointing system. In each pass it pings all screens and joins the points that they answer
/// into one list. After any failure it closes all connections, pauses and connects again.
class PellixModule final : public DeviceModule {
public:
    ~PellixModule() override { stopThread(); }

    void init(StringTable& attributes, ConfigNode* localTree) override;
    Node* createNode(const std::string& name, StringTable& attributes) override;

private:
    void addScreens(const std::string& hostname, std::string_view list);

    void run() override;
    // Each of these answers false after it has logged a failure, or when the thread is to stop.
    bool connect();
    bool stillConnected();
    bool receive();

    void disconnect();
    IoStatus awaitAnswer();
    void updateSources();

    std::vector<PellixScreen> screens;
    AxisMapping mapping;
    std::array<float, 4> orientation{};
    float zValue = 0;

    // Those of the current pass.
    std::vector<PellixPoint> points;
    std::vector<pollfd> sockets;
};

} // namespace qv
