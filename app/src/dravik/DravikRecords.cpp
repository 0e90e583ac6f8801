/*
 * Translates between the scanner's records and host structs. Decoding checks the size, copies the
 * bytes over a struct of the same layout and then swaps the fields in use; encoding fills a struct
 * and swaps all its words. The corners of a slice also yield its rotation.
 */
#include "dravik/DravikRecords.h"

#include "core/MathUtils.h"
#include "dravik/mr_vector.h"

#include <plox.h>

#include <cmath>
#include <cstring>

namespace qv {
namespace {

// At two bytes each these are 131072 bytes; with the header of 132 that makes 131204, which fits
// maxRecordSize.
constexpr std::size_t maxPixels = 256 * 256;

/// What precedes the pixels of an image record.
struct SliceHeader {
    // The unused fields keep the others at their offsets, and stay in network order after
    // decoding.
    std::int32_t unused0;
    std::int32_t wsid, tblpos, patpos;
    float unused1[9];
    DravikSlice::Point upperLeft, upperRight, lowerLeft, lowerRight;
    float thickness;
    std::int32_t unused2[2];
    std::int32_t xdim, ydim;
    std::int32_t unused3[3];
};

// The 2 + 3 + 9 + 5 words make 76 bytes, the size of DravikCommand, without which the bit_cast
// below would not compile.
struct PoseCommand {
    std::int32_t prefix[2] = {15, 1};
    float position[3]{};
    float xAxis[3]{}, yAxis[3]{}, zAxis[3]{};
    std::int32_t unused[5]{};
};

// Copying whole structs works only without padding: 2 status words and 2 poses of 7 floats are 16
// words, or 64 bytes.
static_assert(sizeof(DravikTracking) == DravikTracking::recordSize);
static_assert(sizeof(SliceHeader) == 132);

template <std::size_t N>
void floatsFromNet(std::array<float, N>& values)
{
    plox_floats_from_net(values.data(), N);
}

SliceHeader readSliceHeader(Bytes record)
{
    SliceHeader header;
    // The caller must have checked that the record is long enough. Copying also spares the record
    // any need for alignment.
    std::memcpy(&header, record.data(), sizeof header);
    for (std::int32_t* word : {&header.wsid, &header.tblpos, &header.patpos, &header.xdim, &header.ydim})
        plox_ints_from_net(word, 1);
    for (DravikSlice::Point* corner : {&header.upperLeft, &header.upperRight, &header.lowerLeft, &header.lowerRight})
        floatsFromNet(*corner);
    plox_floats_from_net(&header.thickness, 1);
    return header;
}

void setDirection(float* direction, const DravikSlice::Point& from, const DravikSlice::Point& to)
{
    mr_vector_subtract_vectors(direction, to.data(), from.data());
    mr_vector_normalize_vector(direction);
}

} // namespace

std::optional<DravikTracking> DravikTracking::decode(Bytes record)
{
    if (record.size() != recordSize)
        return std::nullopt;
    DravikTracking tracking;
    std::memcpy(&tracking, record.data(), sizeof tracking);
    plox_ints_from_net(tracking.status.data(), bodyCount);
    for (Pose& pose : tracking.poses) {
        floatsFromNet(pose.position);
        floatsFromNet(pose.orientation);
    }
    return tracking;
}

std::optional<DravikSlice> DravikSlice::decode(Bytes record)
{
    if (record.size() < sizeof(SliceHeader))
        return std::nullopt;
    const SliceHeader header = readSliceHeader(record);
    const Bytes pixels = record.subspan(sizeof header);
    // Multiplied in 64 bits, since 65536 x 65536 would not fit in 32.
    const std::int64_t pixelCount = std::int64_t{header.xdim} * header.ydim;
    const std::int64_t room = std::min(pixels.size() / sizeof(std::int16_t), maxPixels);
    // The signs need their own test, because -2 x -3 would pass as 6 pixels. Bytes after the last
    // pixel are ignored.
    if (header.xdim < 0 || header.ydim < 0 || pixelCount > room)
        return std::nullopt;

    const Image image(header.xdim, header.ydim, sizeof(std::int16_t), pixels.data());
    // The image has its own copy of the pixels, so the record stays unchanged. The slice's image
    // shares this buffer and sees the swapped values.
    plox_shorts_from_net(reinterpret_cast<std::int16_t*>(image.data), static_cast<int>(pixelCount));
    return DravikSlice{.wsid = static_cast<unsigned>(header.wsid),
                       .tblpos = static_cast<unsigned>(header.tblpos),
                       .patpos = static_cast<unsigned>(header.patpos),
                       .upperLeft = header.upperLeft,
                       .upperRight = header.upperRight,
                       .lowerLeft = header.lowerLeft,
                       .lowerRight = header.lowerRight,
                       .thickness = header.thickness,
                       .image = image};
}

std::array<float, 4> DravikSlice::orientation() const
{
    float rows[3][3];
    // With the lower left corner at (0,0,0), the lower right at (2,0,0) and the upper left at
    // (0,3,0), the rows become (1,0,0), (0,1,0) and (0,0,1), which is no rotation.
    setDirection(rows[0], lowerLeft, lowerRight);
    setDirection(rows[1], lowerLeft, upperLeft);
    mr_vector_cross_product(rows[2], rows[0], rows[1]);

    std::array<float, 4> quaternion{0, 0, 0, 1};
    // Corners that coincide have no direction to normalize. A component that is not finite in
    // either of the first two rows carries over into their cross product, so testing the third row
    // covers all three.
    if (std::ranges::all_of(rows[2], [](float component) { return std::isfinite(component); }))
        MathUtils::matrixToQuaternion(rows, quaternion.data());
    return quaternion;
}

DravikCommand encodeDravikCommand(const float* position, const float* orientation)
{
    PoseCommand command;
    mr_vector_fill_vector(command.position, position, std::size(command.position));
    quaternion2xyz(orientation, command.xAxis, command.yAxis);
    // Only two axes come from the quaternion; the third is their cross product, in that order, as
    // swapping them would flip its sign.
    mr_vector_cross_product(command.zAxis, command.xAxis, command.yAxis);

    auto record = std::bit_cast<DravikCommand>(command);
    // Swaps all 76 / 4 = 19 words, the integers of the prefix included, since only the width
    // matters.
    plox_floats_to_net(record.data(), record.size() / sizeof(float));
    return record;
}

} // namespace qv
