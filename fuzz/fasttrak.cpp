#include "Fuzz.h"
#include "input/fasttrak/FastTrakDecoder.h"

/// Only configured stations are reported, and no stream goes on for long without a pose or a complaint.
void qv::fuzz::testOne(Bytes input)
{
    using Outcome = FastTrakDecoder::Outcome;
    constexpr int stations = 4;
    for (const auto kind : {FastTrakDecoder::Kind::Fastrak, FastTrakDecoder::Kind::Isotrak}) {
        FastTrakDecoder decoder(kind, stations);
        int quiet = 0;
        for (const std::uint8_t byte : input) {
            const Outcome outcome = decoder.feed(byte);
            quiet = outcome == Outcome::Pose || outcome == Outcome::Junk ? 0 : quiet + 1;
            require(quiet <= 512 && decoder.reading().station >= 0 && decoder.reading().station < stations);
        }
    }
}
