#pragma once

#include "ndi/TransformData.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

/// Takes the replies of an NDI tracker apart, without any I/O. It sees them as the serial port delivers them, with CR
/// and LF swapped. A reply that is too short or garbled is reported by throwing a text of NDIErrors. Views that are
/// answered point into the argument.
class NDIDecoder {
public:
    /// The divisors of a transform's fields.
    struct Multipliers {
        long rotation;
        long translation;
    };

    struct SystemStatus {
        std::string_view text;
        unsigned bits;
    };

    /// The CRC-16/ARC that the device computed before the port turned its LFs into CRs, as four hexadecimal digits.
    static std::string calcCRC16(std::string_view bytes);

    /// The reply in a line, without its CRC and line end.
    static std::string_view unframe(std::string_view line, bool checkCRC);

    /// The code of an ERROR reply; none for any other.
    static std::optional<std::string_view> errorCode(std::string_view reply);

    /// Appends the handles of a PHSR reply.
    static void parsePortHandles(std::string_view reply, std::vector<std::string>& handles);

    /// The tool identifier in a PHINF reply.
    static std::string_view parseToolID(std::string_view reply);

    /// Appends the records of a TX reply.
    static SystemStatus parseTracking(std::string_view reply, Multipliers multipliers,
                                      std::vector<TransformData>& records);

    static bool bitTest(unsigned word, int n) { return (word >> n & 1) != 0; }

    /// Whether neither text is empty and one begins with the other.
    static bool headMatches(std::string_view a, std::string_view b);
};

} // namespace qv
