#include "Image.h"

#include "support/Events.h"

namespace qv::test {
namespace {

using namespace std::string_literals;

std::string textOf(const Image& image)
{
    std::ostringstream out;
    out << image;
    return out.str();
}

TEST(Image, PixelsTravelInNetworkOrder)
{
    const struct {
        int width, bytesPerPixel;
        const char* text;
    } cases[] = {{4, 2, "[4:1:2: abdce]f]"}, {2, 4, "[2:1:4:bd a]fce]"}, {8, 1, "[8:1:1:a dbecf]]"}};
    for (const auto& [width, bytesPerPixel, text] : cases) {
        const Image image(width, 1, bytesPerPixel, "a dbecf]");
        EXPECT_EQ(textOf(image), text);
        EXPECT_EQ(asText(image.pixels()), "a dbecf]");

        Image back;
        std::istringstream in(text);
        ASSERT_TRUE(in >> back);
        EXPECT_EQ(back.width, width);
        EXPECT_EQ(asText(back.pixels()), "a dbecf]");
    }
}

TEST(Image, MalformedTextFailsTheStream)
{
    for (const char* text :
         {"[1:1:1;a]", "[1:1:1:a", "[2:2:1:a]", "[-1:-1:1:a]", "[65536:65536:1:]", "[40000:40000:1:a]", "[x:1:1:a]"}) {
        Image image;
        std::istringstream in(text);
        EXPECT_FALSE(in >> image) << text;
        EXPECT_LE(image.pixels().size(), 1u) << text;
    }
}

TEST(Image, PixelsThatDoNotExistAreWrittenAsZeros)
{
    EXPECT_EQ(textOf(Image()), "[256:256:2:" + std::string(131072, '\0') + ']');
    Image grown(1, 1, 1, "a");
    grown.SetSize(3, 1, 1);
    EXPECT_EQ(textOf(grown), "[3:1:1:a\0\0]"s);
}

TEST(Image, IsAnAttributeWhoseCopiesShareTheirPixels)
{
    Image::registerAttributeType();
    Event event;
    event.time = 1;
    event.setAttribute("image", Image(1, 1, 2, "\0\n"));
    const Event copy = event;
    EXPECT_EQ(valueOf<Image>(copy, "image").data, valueOf<Image>(event, "image").data);

    const std::string text = "{1.000000-1<31:DravikImage.image#10=[1:1:2:\n\0]}"s;
    EXPECT_EQ(event.serialize(), text);
    ASSERT_TRUE(event.parseText("{1.000000-1<31:DravikImage.image#10=[1:1:2:ab]}"));
    EXPECT_EQ(asText(valueOf<Image>(event, "image").pixels()), "ba");
    EXPECT_EQ(copy.serialize(), text);
}

} // namespace
} // namespace qv::test
