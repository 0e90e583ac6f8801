/*
 * Answers the parser's request for the DTD with a local file, widening the context's search path
 * only for the length of the lookup.
 */
#include "core/QuorvaneResolver.h"

#include "core/Context.h"
#include "core/Dom.h"
#include "core/EnvironmentValue.h"

#include <xercesc/framework/LocalFileInputSource.hpp>

namespace qv {

xercesc::InputSource* QuorvaneResolver::resolveEntity(xercesc::XMLResourceIdentifier* resource)
{
    const std::string systemId = dom::narrow(resource->getSystemId());
    if (resource->getResourceIdentifierType() != xercesc::XMLResourceIdentifier::ExternalEntity ||
        !systemId.ends_with("quorvane.dtd"))
        return nullptr;

    const std::string root = EnvironmentValue("QVROOT", "").get();
    const std::string dataDirectory = root + "/data";
    // A directory that is already on the path is not added, and so not removed afterwards either.
    const bool extendPath = !root.empty() && !context->hasDirectory(dataDirectory);

    if (extendPath)
        context->addDirectoryLast(dataDirectory);
    std::string path;
    const bool found = context->findFile(systemId, path);
    if (extendPath)
        context->removeDirectory(dataDirectory);

    // The parser takes ownership of the input source.
    return found ? new xercesc::LocalFileInputSource(dom::XmlText(path).get()) : nullptr;
}

} // namespace qv
