#pragma once

#include "input/DatagramModule.h"
#include "input/art/ARTDataTrackerChomp.h"
#include "tool/ReportOnce.h"

namespace qv {

/// Its number tells both the kind of record and the id: bodies below 20, then 20 numbers each for markers, flysticks
/// and measurement targets.
class ARTDataTrackerSource final : public DeviceSource {
public:
    using DeviceSource::DeviceSource;
};

/// Receives the frames of an ART optical tracker. All of a frame reaches the graph in one cycle.
class ARTDataTrackerModule final : public DatagramModule {
public:
    ARTDataTrackerModule();
    ~ARTDataTrackerModule() override { stopThread(); }

    Node* createNode(const std::string& name, StringTable& attributes) override;

    /// Fills the orientation of a body, flystick or measurement target from its rotation matrix.
    static void convert(ARTDataTrackerChomp::PoseRecord& record);

private:
    void onDatagram(Bytes datagram) override;
    void logReceiveError(int error) const override;

    void updateSource(HandOver::Update& update, DeviceSource& source);

    template <class Record>
    static void store(HandOver::Update& update, DeviceSource& source, ARTDataTrackerChomp::Records<Record>& records,
                      int id);

    ARTDataTrackerChomp parser;
    ReportOnce cutFrame;
};

} // namespace qv
