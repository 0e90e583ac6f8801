/*
 * Applies a fixed rotation, scale and translation to the output copy of each event, then
 * multiplies its confidence by a factor. The usePosition and useOrientation flags choose the parts
 * that change and the attributes an event must have.
 */
#include "common/transform/StaticTransformation.h"

#include "core/MathUtils.h"

namespace qv {

StaticTransformation::StaticTransformation(const float translation[3], const float scale[3], const float rotation[4],
                                           bool usePosition, bool useOrientation)
    : translation{translation[0], translation[1], translation[2]}, scale{scale[0], scale[1], scale[2]},
      rotation{rotation[0], rotation[1], rotation[2], rotation[3]}, usePosition(usePosition),
      useOrientation(useOrientation)
{}

void StaticTransformation::setTranslation(const float xyz[3])
{
    if (!usePosition)
        return;
    translation = {xyz[0], xyz[1], xyz[2]};
    put("translation", xyz, 3);
}

void StaticTransformation::setScale(const float xyz[3])
{
    if (!usePosition)
        return;
    scale = {xyz[0], xyz[1], xyz[2]};
    put("scale", xyz, 3);
}

// Has no check of usePosition, because the rotation acts on orientations as well as positions.
void StaticTransformation::setRotation(const float xyzw[4])
{
    rotation = {xyzw[0], xyzw[1], xyzw[2], xyzw[3]};
    put("rotation", xyzw, 4);
    // The numbers just written are a quaternion, so a type left from another notation, such as
    // euler, would make them read wrongly.
    put("rotationtype", "quaternion");
}

unsigned StaticTransformation::neededAttributes() const
{
    unsigned needed = Event::Confidence;
    if (usePosition)
        needed |= Event::Position;
    if (useOrientation)
        needed |= Event::Orientation;
    return needed;
}

Event* StaticTransformation::transformEvent(Event* event)
{
    if (!copyToOutput(*event, neededAttributes()))
        return nullptr;

    // With a quarter turn about z, scale 2 3 1 and translation 5 0 0, position 1 0 0 becomes 0 1
    // 0, then 0 3 0, then 5 3 0.
    if (usePosition) {
        std::vector<float>& position = output.getPosition();
        float rotated[3];
        MathUtils::rotateVector(rotation.data(), position.data(), rotated);
        for (int i = 0; i < 3; ++i)
            position[i] = rotated[i] * scale[i] + translation[i];
    }
    if (useOrientation) {
        float* orientation = output.getOrientation().data();
        // The node's rotation is the left factor, so it turns the pose about the axes of the outer
        // frame.
        MathUtils::multiplyQuaternion(rotation.data(), orientation, orientation);
    }
    output.getConfidence() *= confidenceFactor;
    // Replaces the time that copyToOutput took over from the event.
    output.timeStamp();
    return &output;
}

} // namespace qv
