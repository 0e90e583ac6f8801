#include "registration.h"

#include "Image.h"
#include "KTXCommonNodeFactory.h"
#include "dravik/DravikModule.h"
#include "endoscout/EndoScoutModule.h"
#include "ndi/NDIModule.h"
#include "player/PlayerModule.h"
#include "rds/RDSModule.h"
#include "serbutton/SerButtonModule.h"
#include "tessaly/TessalyModule.h"

namespace qv {

int addKTXModules(Context* context)
{
    addNewModule<NDIModule>(*context, "NDIConfig");
    addNewModule<SerButtonModule>(*context, "SerButtonConfig");
    addNewModule<TessalyModule>(*context, "TessalyConfig");
    addNewModule<PlayerModule>(*context, "PlayerConfig");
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
