/*
 * Keeps pixels in a string that copies share, and writes and reads images as text. The sizes can
 * change without the buffer, so size() tells what they ask for and pixels() limits that to what
 * the image's own buffer holds. Both directions of the text form swap bytes through the same
 * helper.
 */
#include "Image.h"

#include "core/Event.h"
#include "tool/Format.h"

#include <optional>

namespace qv {
namespace {

std::optional<int> byteCount(int width, int height, int bytesPerPixel)
{
    int count = 0;
    // Each multiplication is checked by itself: 40000 x 40000 still fits an int, but with 2 bytes
    // per pixel the second step overflows. A size of zero is valid and gives 0.
    if (width < 0 || height < 0 || bytesPerPixel < 0 || __builtin_mul_overflow(width, height, &count) ||
        __builtin_mul_overflow(count, bytesPerPixel, &count))
        return std::nullopt;
    return count;
}

/// Between host and network order, which is the same step in both directions.
void swapPixels(std::string& bytes, int bytesPerPixel)
{
    if (std::endian::native == std::endian::big || (bytesPerPixel != 2 && bytesPerPixel != 4))
        return;
    // The text must hold whole pixels, or the iterator would step past the end. Both callers pass
    // exactly width x height x bytesPerPixel bytes.
    for (auto pixel = bytes.begin(); pixel != bytes.end(); pixel += bytesPerPixel)
        std::reverse(pixel, pixel + bytesPerPixel);
}

} // namespace

Image::Image(int width, int height, int bytesPerPixel, const void* source)
    : width(width), height(height), bytesPerPixel(bytesPerPixel)
{
    const char* bytes = static_cast<const char*>(source);
    adopt(std::string(bytes, bytes + size()));
}

void Image::SetSize(int newWidth, int newHeight, int newBytesPerPixel)
{
    width = newWidth;
    height = newHeight;
    bytesPerPixel = newBytesPerPixel;
}

int Image::size() const
{
    return byteCount(width, height, bytesPerPixel).value_or(0);
}

Bytes Image::pixels() const
{
    if (!data)
        return {};
    const auto wanted = static_cast<std::size_t>(size());
    // A buffer that the caller has put into `data` is taken on trust.
    const bool own = buffer && data == asBytes(*buffer).data();
    // After a change from 10 x 10 x 2 to 20 x 20 x 2, 800 bytes are wanted but the buffer has 200,
    // so the view ends at 200.
    return {data, own ? std::min(wanted, buffer->size()) : wanted};
}

void Image::adopt(std::string bytes)
{
    // Makes a new buffer and does not write into the old one, so other copies of the image keep
    // their pixels.
    buffer = std::make_shared<std::string>(std::move(bytes));
    data = reinterpret_cast<std::uint8_t*>(buffer->data());
}

void Image::registerAttributeType()
{
    Event::registerGenericTypeName<Image>(nullptr, "DravikImage");
}

std::ostream& operator<<(std::ostream& out, const Image& image)
{
    std::string bytes(asText(image.pixels()));
    bytes.resize(image.size());
    // Swaps a copy, since the image's own pixels must stay in host order.
    swapPixels(bytes, image.bytesPerPixel);
    return out << formatText("[%d:%d:%d:", image.width, image.height, image.bytesPerPixel) << bytes << ']';
}

std::istream& operator>>(std::istream& in, Image& image)
{
    using valueText::expect;
    if (!(expect(in, '[') && in >> image.width && expect(in, ':') && in >> image.height && expect(in, ':') &&
          in >> image.bytesPerPixel && expect(in, ':')))
        return in;

    const std::optional<int> count = byteCount(image.width, image.height, image.bytesPerPixel);
    if (!count) {
        in.setstate(std::ios::failbit);
        return in;
    }
    std::string bytes;
    valueText::readBytes(in, *count, bytes);
    // The old buffer is replaced only once all the pixel bytes have been read.
    if (in) {
        swapPixels(bytes, image.bytesPerPixel);
        image.adopt(std::move(bytes));
        expect(in, ']');
    }
    return in;
}

} // namespace qv
