#include "Fuzz.h"
#include "dravik/DravikRecords.h"

/// A slice has exactly the pixels that its sizes say, and any tracked pose can be made into a command.
void qv::fuzz::testOne(Bytes input)
{
    if (const auto slice = DravikSlice::decode(input)) {
        const Image& image = slice->image;
        require(std::ssize(image.pixels()) == std::int64_t{2} * image.width * image.height);
        slice->orientation();
    }
    if (const auto tracking = DravikTracking::decode(input))
        for (const DravikTracking::Pose& pose : tracking->poses)
            encodeDravikCommand(pose.position.data(), pose.orientation.data());
}
