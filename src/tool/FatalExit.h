#pragma once

namespace qv {

/// Ends the process with the status, from any thread and while others run: the hook is called and the standard streams
/// are flushed, but no destructor and no atexit handler runs. The caller has already said why.
[[noreturn]] void fatalExit(int status);

/// What fatalExit does first, such as restoring the terminal; null for nothing.
void setFatalExitHook(void (*hook)());

} // namespace qv
