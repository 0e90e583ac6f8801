#include "endoscout/EndoScoutDecoder.h"

#include "core/TextScanner.h"

namespace qv {

std::optional<EndoScoutDecoder::Pose> EndoScoutDecoder::decode(std::string_view record)
{
    if (record.starts_with('#'))
        longRecords = true;

    // The sensor number before the pose and the integer after it must be there, but are not used.
    TextScanner scanner(record);
    const auto fills = [&](auto& values) { return scanner.readNumbers(values) == std::ssize(values); };
    Pose pose{};
    if (scanner.skip("DATA") && scanner.readDecimal() && fills(pose.position) && fills(pose.orientation) &&
        scanner.readDecimal())
        return pose;
    return std::nullopt;
}

} // namespace qv
