#include "registration.h"

#include "Image.h"
#include "player/PlayerModule.h"

namespace qv {

int addKTXModules(Context* context)
{
    addNewModule<PlayerModule>(*context, "PlayerConfig");
    Image::registerAttributeType();
    return 0;
}

} // namespace qv
