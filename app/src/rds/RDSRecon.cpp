/*
 * Turns k-space planes into one magnitude image summed over the receiver channels. Each event
 * passes channelOf, which checks its numbers, and file, which copies its planes into that
 * channel's matrices; the last channel's event then triggers reconstruct. The matrices are kept
 * from scan to scan and transformed in place, so holdsKSpace tells which of them have fresh input.
 * FFT2 ties all this to the main thread.
 */
#include "rds/RDSRecon.h"

#include "rds/FFT2.h"
#include "rds/KSpace.h"
#include "tool/qv_ace_log.h"

#include <newmat/newmat.h>

#include <cmath>
#include <cstring>
#include <utility>

namespace qv {
namespace {

constexpr int side = KSpace::side;
constexpr double magnitudeDivisor = 8;

/// A missing attribute is added as 0; one of another type gives none.
std::optional<int> intOf(Event& event, std::string_view name)
{
    event.addAttribute(name, 0);
    const int* value = event.findAttribute<int>(name);
    return value ? std::optional(*value) : std::nullopt;
}

// copyLines reads a full plane without further checks, so the byte count has to be right as well
// as the dimensions.
bool isPlane(const Image* image)
{
    return image && image->width == side && image->height == side && image->bytesPerPixel == sizeof(KSpace::Sample) &&
           image->pixels().size() == KSpace::planeBytes;
}

/// From the outside in, the lines are the rows 0, 255, 1, 254 and so on.
int rowOf(int line, bool outsideIn)
{
    if (!outsideIn)
        return line;
    return line % 2 == 0 ? line / 2 : side - 1 - line / 2;
}

void copyLines(const Image& plane, bool outsideIn, NEWMAT::Matrix& matrix)
{
    std::array<KSpace::Sample, side> samples;
    for (int line = 0; line < side; ++line) {
        std::memcpy(samples.data(), plane.data + line * sizeof samples, sizeof samples);
        // A loop of fixed length, unlike std::copy, is vectorised.
        double* row = &matrix.element(rowOf(line, outsideIn), 0);
        for (int column = 0; column < side; ++column)
            row[column] = samples[column];
    }
}

/// Swaps the left and right halves on the way. The pixels are unsigned here so that their sums wrap.
void addMagnitudes(const double* real, const double* imaginary, std::span<std::uint16_t> pixels)
{
    for (int row = 0; row < side; ++row)
        for (int column = 0; column < side; ++column) {
            const int i = row * side + column;
            const double magnitude = std::sqrt(real[i] * real[i] + imaginary[i] * imaginary[i]);
            // Parts 300 and 400 give 500, and 500 / 8 is cut to 62; column 200 lands in column 72.
            // The detour through 32 bits is needed because a double too large for 16 bits has no
            // defined conversion, while the largest possible value here, about 380 million, fits.
            pixels[row * side + (column + side / 2) % side] += static_cast<std::uint32_t>(magnitude / magnitudeDivisor);
        }
}

} // namespace

struct RDSRecon::Channel {
    NEWMAT::Matrix real{side, side};
    NEWMAT::Matrix imaginary{side, side};
    /// False once the matrices hold their transform.
    bool holdsKSpace = false;
};

RDSRecon::RDSRecon(int channelCount, std::string_view lineOrder)
    : channelCount(std::max(channelCount, 1)), outsideIn(lineOrder == "out_in")
{}

RDSRecon::~RDSRecon() = default;

void RDSRecon::onEventGenerated(Event& event, Node&)
{
    if (!canRead(event, Event::Pose))
        return;
    const std::optional<int> channel = channelOf(event);
    // Filing comes before the test for the last channel, so that channel's own planes are in the
    // image. If its event is refused, no image goes out and the other channels' planes wait.
    if (!channel || !file(*channel, event) || *channel != channelCount - 1)
        return;

    Event result;
    result.setAttribute("image", reconstruct());
    result.setPosition(event.getPosition());
    result.setOrientation(event.getOrientation());
    result.timeStamp();
    updateObservers(result);
}

std::optional<int> RDSRecon::channelOf(Event& event)
{
    const std::optional<int> channel = intOf(event, "channel");
    // An empty optional fails each of these comparisons. A missing channel counts as 0, but a
    // missing size, also 0, is refused.
    if (channel >= 0 && channel < channelCount && intOf(event, "xsize") == side && intOf(event, "ysize") == side)
        return channel;
    if (wrongShape.first())
        logError("qv:RDSRecon skips events whose channel is not 0 to %d or whose size is not %d x %d\n",
                 channelCount - 1, side, side);
    return std::nullopt;
}

bool RDSRecon::file(int channel, const Event& event)
{
    const Image* real = event.findAttribute<Image>("real_data");
    const Image* imaginary = event.findAttribute<Image>("imag_data");
    // Both planes are checked before either is copied, so a refused event leaves the channel's
    // earlier data whole.
    if (!isPlane(real) || !isPlane(imaginary)) {
        if (missingPlanes.first())
            logError("qv:RDSRecon skips events without whole 16-bit images 'real_data' and 'imag_data'\n");
        return false;
    }

    std::unique_ptr<Channel>& matrices = channels[channel];
    if (!matrices)
        matrices = std::make_unique<Channel>();
    copyLines(*real, outsideIn, matrices->real);
    copyLines(*imaginary, outsideIn, matrices->imaginary);
    matrices->holdsKSpace = true;
    return true;
}

Image RDSRecon::reconstruct()
{
    std::vector<std::uint16_t> pixels(KSpace::planeSamples);
    // The mark is cleared as it is read, or the next image would transform the old result again.
    for (const auto& [number, channel] : channels)
        if (std::exchange(channel->holdsKSpace, false)) {
            FFT2(channel->real, channel->imaginary, channel->real, channel->imaginary);
            addMagnitudes(channel->real.Store(), channel->imaginary.Store(), pixels);
        }
    return {side, side, sizeof pixels[0], pixels.data()};
}

} // namespace qv
