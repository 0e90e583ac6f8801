#include "Fuzz.h"
#include "ndi/NDIDecoder.h"
#include "ndi/NDIErrors.h"

namespace {

/// Only an error text may leave the decoder.
void attempt(auto parse)
{
    try {
        parse();
    } catch (const std::string& error) {
        qv::fuzz::require(!error.empty());
    }
}

} // namespace

/// Any bytes, as a line and as each kind of reply, give an error text or a sound result.
void qv::fuzz::testOne(Bytes input)
{
    const std::string_view reply = asText(input);
    attempt([&] { NDIDecoder::unframe(reply, true); });
    const std::string line = std::string(reply) + NDIDecoder::calcCRC16(reply) + '\n';
    require(NDIDecoder::unframe(line, true) == reply);

    if (const auto code = NDIDecoder::errorCode(reply))
        require(NDIErrors::ofDeviceCode(*code).starts_with(NDIErrors::m_strScope));
    attempt([&] { require(!NDIDecoder::parseToolID(reply).empty()); });

    std::vector<std::string> handles;
    attempt([&] { NDIDecoder::parsePortHandles(reply, handles); });
    for (const std::string& handle : handles)
        require(handle.size() == 2);

    std::vector<TransformData> records;
    attempt([&] { NDIDecoder::parseTracking(reply, {10000, 100}, records); });
    for (const TransformData& record : records)
        require(record.transformValid + record.missing + record.disabled == 1);
}
