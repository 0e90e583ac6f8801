#include "registration.h"

#include "Image.h"
#include "KTXCommonNodeFactory.h"
#include "dravik/DravikModule.h"
#include "endoscout/EndoScoutModule.h"
#include "rds/RDSModule.h"

namespace qv {

int addKTXModules(Context* context)
{
    addNewModule<DravikModule>(*context, "DravikConfig");
    addNewModule<EndoScoutModule>(*context, "EndoScoutConfig");
    addNewModule<RDSModule>(*context, "RDSConfig");
    Image::registerAttributeType();
    return 0;
}

int addKTXCommonNodeFactory(Context* context)
{
    // A context never deletes a factory, and this one has no state, so all contexts share it.
    static KTXCommonNodeFactory factory;
    context->addFactory(factory);
    return 0;
}

} // namespace qv
