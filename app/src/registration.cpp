#include "registration.h"

#include "Image.h"
#include "ndi/NDIModule.h"
#include "serbutton/SerButtonModule.h"
#include "tessaly/TessalyModule.h"

namespace qv {

int addKTXModules(Context* context)
{
    addNewModule<NDIModule>(*context, "NDIConfig");
    addNewModule<SerButtonModule>(*context, "SerButtonConfig");
    addNewModule<TessalyModule>(*context, "TessalyConfig");
    Image::registerAttributeType();
    return 0;
}

} // namespace qv
