/*
 * Builds an image record with the simulator and decodes it into a slice, then encodes a pose as a
 * command and reads its axes back from the bytes.
 */
#include "dravik/DravikRecords.h"

#include "core/MathUtils.h"
#include "simulators/DravikSimulator.h"
#include "support/Events.h"

namespace qv::test {
namespace {

TEST(DravikRecords, SliceMustHoldAllItsPixelsAndNoMoreThan65536)
{
    // Wrapped to 32 bits, 65536 x 65536 is 0 and 0xFFFFFFFF squared is 1, exactly the pixels sent,
    // so a narrow product would pass. With one side 0 the product is 0 in any width, and the other
    // side must be refused by itself.
    const struct {
        std::uint32_t xdim, ydim;
        std::size_t pixelsSent;
        bool valid;
    } cases[] = {
        {3, 2, 6, true},           {3, 2, 7, true},
        {3, 2, 5, false},          {512, 128, 65536, true},
        {65537, 1, 65537, false},  {65536, 65536, 0, false},
        {0, 0xFFFFFFFF, 0, false}, {0xFFFFFFFF, 0xFFFFFFFF, 1, false},
    };
    for (const auto& [xdim, ydim, pixelsSent, valid] : cases) {
        const std::string record = DravikSimulator::imageRecord(1, xdim, ydim, std::vector<std::int16_t>(pixelsSent));
        EXPECT_EQ(DravikSlice::decode(asBytes(record)).has_value(), valid) << xdim << " x " << ydim;
    }
    EXPECT_FALSE(DravikSlice::decode(asBytes(std::string(131, '\0'))));
}

TEST(DravikRecords, SliceWithoutExtentIsNotRotated)
{
    EXPECT_THAT(DravikSlice::decode(asBytes(std::string(132, '\0'))).value().orientation(), isNear({0, 0, 0, 1}));
}

TEST(DravikRecords, CommandHoldsTheRotatedAxes)
{
    // The last two are longer than 1 by a rounding error, which an inverse cosine would turn into
    // NaN.
    const std::vector<float> orientations[] = {
        {0.1f, 0.7f, -0.5f, 0.5f}, {0.6f, 0, 0, -0.8f}, {0, 0, 1, 0}, {0, 0, 0, 1.0000001f}, {0, 0, 0, -1.0000001f}};
    const float position[] = {1, 2, 3};
    for (const std::vector<float>& orientation : orientations) {
        const DravikCommand command = encodeDravikCommand(position, orientation.data());
        // From byte 20 on come the rotated x, y and z axes, three floats each, and the reader
        // moves on with each pass.
        ByteReader axes(Bytes(command).subspan(20));
        for (std::vector<float> axis : {std::vector<float>{1, 0, 0}, {0, 1, 0}, {0, 0, 1}})
            EXPECT_THAT((axes.readArray<float, 3>()), isNear(MathUtils::rotateVector(orientation, axis, axis)));
    }
}

} // namespace
} // namespace qv::test
