/*
 * Builds a node for the name ElasticFilter alone and answers null to other names. A setting for
 * which the table yields no value takes its default: 0.1, 0.1, 1 or 0.
 */
#include "common/smoothing/InterpolatorModule.h"

#include "tool/qv_ace_log.h"

namespace qv {

Node* InterpolatorModule::createNode(const std::string& name, StringTable& attributes)
{
    constexpr float defaultForce = 0.1f;
    constexpr float defaultDamp = 0.1f;

    if (name != "ElasticFilter")
        return nullptr;
    logInfo("qv:InterpolatorModule: Built ElasticFilter node\n");
    return add(new ElasticFilterNode(
        attributes.getFloat("force").value_or(defaultForce), attributes.getFloat("damp").value_or(defaultDamp),
        attributes.getInt("frequency").value_or(1), attributes.getInt("offset").value_or(0)));
}

} // namespace qv
