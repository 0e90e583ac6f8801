#pragma once

#include "Image.h"
#include "core/ProcessingNode.h"

#include <map>
#include <memory>
#include <optional>

namespace qv {

/// Collects the k-space planes of a scan, one event for each receiver channel. The last channel's event makes it emit
/// the sum of the channels' magnitude images; a channel that has not come since the last image adds nothing.
class RDSRecon final : public ProcessingNode {
public:
    /// Fewer channels than 1 act as 1. With any line order but "out_in", the lines are rows as they come.
    RDSRecon(int channelCount, std::string_view lineOrder);
    ~RDSRecon() override;

    void onEventGenerated(Event& event, Node& generator) override;

private:
    struct Channel;

    std::optional<int> channelOf(Event& event);
    bool file(int channel, const Event& event);
    Image reconstruct();

    int channelCount;
    bool outsideIn;
    std::map<int, std::unique_ptr<Channel>> channels;
    ReportOnce wrongShape;
    ReportOnce missingPlanes;
};

} // namespace qv
