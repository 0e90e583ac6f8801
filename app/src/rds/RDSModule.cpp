/*
 * Runs a network client that turns a packet stream into scans for its source nodes. init reads the
 * settings and connects. The thread in run then alternates between receivePacket, which waits
 * until a whole packet is held, and handle, which files its line and, at the end of an image,
 * passes the scan to store. The planes under construction are local to run, so only store touches
 * what the sources share with other threads.
 */
#include "rds/RDSModule.h"

#include "rds/RDSSink.h"
#include "rds/RDSSource.h"
#include "tool/FatalExit.h"
#include "tool/Format.h"
#include "tool/qv_ace_log.h"

namespace qv {
namespace {

/// The packet type, the size of the rest, and the rest.
constexpr std::uint32_t startWords[] = {2, 20, 1, 0, 0, 0, 0};

// Seven words make 28 bytes: the type, the size, and the five words that the size of 20 counts.
auto startPacket()
{
    std::array<std::uint8_t, sizeof startWords> packet{};
    ByteWriter writer(packet);
    for (const std::uint32_t word : startWords)
        writer.write<std::uint32_t>(word);
    return packet;
}

// Without a number the caller creates no node. The element and the role serve only the messages.
std::optional<int> readNumber(const StringTable& attributes, const char* element, const char* role)
{
    const std::optional<int> number = attributes.getInt("number");
    if (number)
        print(" adding %s number %d\n", role, *number);
    else
        logError("qv:Error in converting %s number !\n", element);
    return number;
}

[[noreturn]] void failToReceive(int error, const char* what)
{
    logError("qv:Error %d receiving %s data !\n", error, what);
    fatalExit(-1);
}

} // namespace

void RDSModule::init(StringTable& attributes, ConfigNode* localTree)
{
    DeviceModule::init(attributes, localTree);
    // KSpace needs at least one channel: with 0 its planes would be empty, and a turn would never
    // end.
    channels = std::max(attributes.getInt("channels").value_or(1), 1);
    // Only the exact text "false" turns validation off.
    validate = attributes.get("validate") != "false";
    if (!validate)
        print("reading data without checksum validation\n");
    server.configure(attributes);
    print("Running without scanner connection in testing mode\n");
    Image::registerAttributeType();
    connect();
}

int RDSModule::connect()
{
    print("ready to connect\n");
    // An unreachable server only gives -1, which init disregards, whereas a start packet that
    // cannot be sent ends the process.
    if (!server.connect(StopSignal::none()))
        return -1;
    logInfo("qv:connected to socket nr.: %d - sending GOgo command\n", server.fd());
    if (!server.send(startPacket(), StopSignal::none()))
        fatalExit(-1);
    return 0;
}

Node* RDSModule::createNode(const std::string& name, StringTable& attributes)
{
    if (name == "RDSSource")
        return createSource(attributes);
    return name == "RDSSink" ? createSink(attributes) : nullptr;
}

Node* RDSModule::createSource(const StringTable& attributes)
{
    const std::optional<int> number = readNumber(attributes, "RDSSource", "source");
    if (!number)
        return nullptr;
    // Sources and sinks are numbered apart, so source 1 and sink 1 can exist together.
    if (readings.find(*number)) {
        logError("qv:Source with number %d exists allready\n", *number);
        return nullptr;
    }
    auto* source = new RDSSource(*number);
    readings.add(*source);
    return source;
}

Node* RDSModule::createSink(const StringTable& attributes)
{
    const std::optional<int> number = readNumber(attributes, "RDSSink", "sink");
    if (!number)
        return nullptr;
    // The insertion tests the number and claims it in one step.
    if (!sinkNumbers.insert(*number).second) {
        logError("qv:Sink with number %d exists allready\n", *number);
        return nullptr;
    }
    return new RDSSink(*number);
}

// The raw part is tested first, so when both sums are wrong only the raw mismatch is printed.
int RDSModule::validateData(const RDS_RAW_READY_PKT* packet, Bytes payload)
{
    if (!packet)
        print("RDS_RAW_READY_PKT pointer was NULL.\n");
    else if (!packet->rawChecksumMatches(payload))
        print("Raw Computed != rdsRawReadyPkt checksum.\n");
    else if (!packet->messageChecksumMatches(payload))
        print("Msg Computed != rdsRawReadyPkt checksum.\n");
    else
        return 0;
    return 1;
}

void RDSModule::run()
{
    logInfo("qv:starting Raw Data Server module thread - zq\n");
    KSpace kSpace(channels);
    while (const std::optional<RDSFrame> frame = receivePacket())
        handle(frame->packet, frame->payload, kSpace);
}

/// None after a stop request or the end of the stream. The payload is good until the next call.
std::optional<RDSFrame> RDSModule::receivePacket()
{
    for (;;) {
        // Each pass parses from the front again, since held bytes stay until they are taken. A
        // packet with 1024 payload bytes thus waits for 8 bytes, then 52, then 1076.
        const RDSFrame frame = RDSFrame::parse(server.held());
        switch (frame.kind) {
        case RDSFrame::Kind::PartialHeader:
        case RDSFrame::Kind::PartialPacket:
            if (!await(frame.size, frame.kind == RDSFrame::Kind::PartialHeader ? "header" : "packet"))
                return std::nullopt;
            break;
        case RDSFrame::Kind::Unknown:
            // Only the 8 header bytes go; what follows them is read as the next header.
            server.take(frame.size);
            break;
        case RDSFrame::Kind::Oversized:
            failToReceive(EMSGSIZE, "packet");
        case RDSFrame::Kind::RawReady:
            server.take(frame.size);
            return frame;
        }
    }
}

bool RDSModule::await(std::size_t count, const char* what)
{
    const IoStatus status = server.fill(count, stopSignal());
    // errno is passed on before any other call can change it. A failure ends the process, while a
    // closed connection or a stop request merely ends run.
    if (status == IoStatus::Failed)
        failToReceive(errno, what);
    if (status == IoStatus::Closed) {
        logError("qv:The raw data server closed the connection\n");
        server.close();
    }
    return status == IoStatus::Done;
}

void RDSModule::handle(const RDS_RAW_READY_PKT& packet, Bytes payload, KSpace& kSpace)
{
    // A mismatch is only reported: the packet is used all the same.
    if (validate && validateData(&packet, payload) != 0)
        print(" message checksum error \n");

    if (packet.has(RDS_RAW_READY_PKT::Split))
        print("RDS_DATA_SPLIT\n");
    // The line is filed before the end of the image is looked at, so a packet with flags 6 still
    // adds its line to the scan it completes. The message part is cut off first, as it holds no
    // samples.
    if (packet.has(RDS_RAW_READY_PKT::Line) && !kSpace.addLine(payload.first(packet.rawSize)) && droppedLine.first())
        logError("qv:RDSModule drops lines that are too short or lie beyond the end of the image\n");
    if (packet.has(RDS_RAW_READY_PKT::ImageComplete))
        store(kSpace.completeScan());
    if (packet.has(RDS_RAW_READY_PKT::SendEos))
        print("RDS_DATA_SEND_EOS\n");
    if (packet.has(RDS_RAW_READY_PKT::SendNewPath))
        print("RDS_DATA_SEND_NEWPATH\n");
}

void RDSModule::store(const KSpace::Scan& scan)
{
    HandOver::Update update(readings);
    // The cast holds because createSource adds nothing but RDSSource objects to the readings. One
    // update spans the loop, so all sources get the scan in the same hand-over.
    for (DeviceSource* source : readings.sources())
        static_cast<RDSSource*>(source)->store(update, scan);
}

} // namespace qv
