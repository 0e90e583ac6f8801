#include "Fuzz.h"
#include "rds/KSpace.h"
#include "rds/RDSPacket.h"

/// A frame is partial exactly if it asks for more than is there, and no packet reaches outside its payload or the
/// planes.
void qv::fuzz::testOne(Bytes input)
{
    using Kind = RDSFrame::Kind;
    // Kept from input to input, because one alone is too short to fill the planes.
    static KSpace kSpace(2);
    for (;;) {
        const RDSFrame frame = RDSFrame::parse(input);
        const bool partial = frame.kind == Kind::PartialHeader || frame.kind == Kind::PartialPacket;
        require(partial == (frame.size > input.size()));
        if (partial || frame.kind == Kind::Oversized)
            return;

        frame.packet.rawChecksumMatches(frame.payload);
        frame.packet.messageChecksumMatches(frame.payload);
        if (frame.packet.has(RDS_RAW_READY_PKT::Line))
            kSpace.addLine(frame.payload.first(frame.packet.rawSize));
        if (frame.packet.has(RDS_RAW_READY_PKT::ImageComplete))
            require(kSpace.completeScan().real.pixels().size() == 2 * KSpace::planeBytes);
        input = input.subspan(frame.size);
    }
}
