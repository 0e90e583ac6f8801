/*
 * Carries a scan through the source's event in two forms. store puts in the images of all channels
 * at once, and emit later replaces them with the planes of one channel at a time, notifying the
 * observers after each.
 */
#include "rds/RDSSource.h"

namespace qv {
namespace {

constexpr float origin[] = {0, 0, 0};
constexpr float unrotated[] = {0, 0, 0, 1};

void setImages(Event& event, const Image& real, const Image& imaginary)
{
    event.setAttribute("real_data", real);
    event.setAttribute("imag_data", imaginary);
}

Image planeOf(const Image& planes, int channel)
{
    return {KSpace::side, KSpace::side, sizeof(KSpace::Sample), planes.data + channel * KSpace::planeBytes};
}

} // namespace

void RDSSource::store(HandOver::Update& update, const KSpace::Scan& scan)
{
    setImages(update.change(*this), scan.real, scan.imaginary);
}

void RDSSource::emit()
{
    // Kept apart from the event, because setImages overwrites these attributes in the first pass.
    const KSpace::Scan scan{*event.findAttribute<Image>("real_data"), *event.findAttribute<Image>("imag_data")};
    // Images of 393216 bytes hold 393216 / 131072 = 3 channels.
    const auto channels = static_cast<int>(scan.real.pixels().size() / KSpace::planeBytes);
    for (int channel = 0; channel < channels; ++channel) {
        setImages(event, planeOf(scan.real, channel), planeOf(scan.imaginary, channel));
        event.setAttribute("channel", channel);
        event.setAttribute("xsize", KSpace::side);
        event.setAttribute("ysize", KSpace::side);
        event.setPosition(origin);
        event.setOrientation(unrotated);
        event.timeStamp();
        updateObservers(event);
    }
}

} // namespace qv
