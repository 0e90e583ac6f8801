#include "registration.h"

#include "Image.h"

namespace qv {

int addKTXModules([[maybe_unused]] Context* context)
{
    Image::registerAttributeType();
    return 0;
}

} // namespace qv
