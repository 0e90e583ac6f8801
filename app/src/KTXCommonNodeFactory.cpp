/*
 * Creates an RDSRecon node, with one channel unless the attributes give a number; other names
 * yield null.
 */
#include "KTXCommonNodeFactory.h"

#include "rds/RDSRecon.h"

namespace qv {

Node* KTXCommonNodeFactory::createNode(const std::string& name, StringTable& attributes)
{
    if (name != "RDSRecon")
        return nullptr;
    return new RDSRecon(attributes.getInt("channels").value_or(1), attributes.get("lineorder"));
}

} // namespace qv
