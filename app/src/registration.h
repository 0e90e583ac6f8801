#pragma once

#include "core/Context.h"

namespace qv {

/// Registers the lab's modules, which the context then owns, and the image attribute type. Answers 0.
int addKTXModules(Context* context);

/// Adds the factory of the nodes that belong to no module. Answers 0.
int addKTXCommonNodeFactory(Context* context);

} // namespace qv
