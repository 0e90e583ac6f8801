#include "network/StationAttributes.h"

#include "tool/qv_ace_log.h"

namespace qv {

std::optional<StationAttributes> StationAttributes::read(const std::string& element, const StringTable& attributes)
{
    const std::optional<int> number = attributes.getInt("number");
    if (!number) {
        logError("qv:Error in converting %s number !\n", element.c_str());
        return std::nullopt;
    }
    const std::optional<std::uint16_t> port = attributes.getUnsignedShort("port");
    if (!port) {
        logError("qv:Error in converting %s port number !\n", element.c_str());
        return std::nullopt;
    }
    const std::string& mode = attributes.get("mode");
    if (mode != "multicast" && mode != "unicast")
        return std::nullopt;
    return StationAttributes{*number, *port, mode == "multicast"};
}

} // namespace qv
