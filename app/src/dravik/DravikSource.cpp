/*
 * Turns what arrives on one connection into readings for the hand-over. The configured service
 * settles at construction whether records are body poses or image slices, and the buffer is sized
 * to match. Each call of receive tries for one record and decodes it before it opens an update, so
 * an incomplete or unusable record leaves the stored event as it was.
 */
#include "dravik/DravikSource.h"

#include "dravik/DravikRecords.h"

#include <cstdio>

namespace qv {
namespace {

// How long a record that has begun to arrive may hold up the other sources.
constexpr int trackingTimeoutMs = 5;
constexpr int imageTimeoutMs = 200;

void setCorner(Event& event, std::string_view name, const DravikSlice::Point& corner)
{
    event.setAttribute(name, std::vector(corner.begin(), corner.end()));
}

} // namespace

// Members are initialised in the order of their declaration: connection, tracks, buffer. Each is
// computed from the one before, so the header must keep that order.
DravikSource::DravikSource(int number, const StringTable& attributes)
    : DeviceSource(number), connection(attributes.get("service"), attributes),
      tracks(connection.service == trackingService),
      buffer(tracks ? DravikTracking::recordSize : DravikSlice::maxRecordSize)
{}

void DravikSource::receive(HandOver& readings)
{
    if (tracks)
        receivePose(readings);
    else
        receiveSlice(readings);
}

void DravikSource::receivePose(HandOver& readings)
{
    const auto tracking = DravikTracking::decode(connection.receive(buffer, trackingTimeoutMs));
    if (!tracking)
        return;
    const int index = body();
    if (!tracking->isValid(index))
        return;

    HandOver::Update update(readings);
    Event& stored = update.change(*this);
    stored.setPosition(tracking->poses[index].position.data());
    stored.setOrientation(tracking->poses[index].orientation.data());
    stored.timeStamp();
}

int DravikSource::body() const
{
    // The result stays within 0 to count - 1: a number of -1 becomes 0, and count becomes count -
    // 1. The message recurs with each decoded record.
    constexpr int count = DravikTracking::bodyCount;
    if (number >= count)
        std::fprintf(stderr, "probe number is too high! (bodyID=%i, maxBodyNumber=%i)\n", number, count);
    else if (number < 0)
        std::fprintf(stderr, "probe number is negative! (bodyID=%i, maxBodyNumbe=%i)\n", number, count);
    return std::clamp(number, 0, count - 1);
}

void DravikSource::receiveSlice(HandOver& readings)
{
    const auto slice = DravikSlice::decode(connection.receive(buffer, imageTimeoutMs));
    if (!slice)
        return;
    // Worked out before the update opens, which then spans only the stores.
    const std::array<float, 4> orientation = slice->orientation();

    HandOver::Update update(readings);
    Event& stored = update.change(*this);
    setCorner(stored, "ul", slice->upperLeft);
    setCorner(stored, "ur", slice->upperRight);
    setCorner(stored, "ll", slice->lowerLeft);
    setCorner(stored, "lr", slice->lowerRight);
    // The event's position is the lower left corner, the same point as "ll".
    stored.setPosition(slice->lowerLeft.data());
    stored.setOrientation(orientation.data());
    stored.setAttribute("wsid", slice->wsid);
    stored.setAttribute("tblpos", slice->tblpos);
    stored.setAttribute("patpos", slice->patpos);
    stored.setAttribute("sliceth", slice->thickness);
    stored.setAttribute<unsigned>("xdim", slice->image.width);
    stored.setAttribute<unsigned>("ydim", slice->image.height);
    stored.setAttribute("image", slice->image);
    stored.timeStamp();
}

} // namespace qv
