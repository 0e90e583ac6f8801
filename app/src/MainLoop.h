#pragma once

#include "core/Context.h"

#include <functional>

namespace qv {

/// Runs a step; if an error leaves it, prints that on standard error and answers false. Device modules throw plain
/// texts.
bool succeeds(const std::function<void()>& step);

/// The steps of Context::run, with every module closed once: after a failure in the loop the modules are closed here,
/// after a failure in closing they are not closed again. False after a failure, which has been printed.
bool runMainLoop(Context& context);

} // namespace qv
