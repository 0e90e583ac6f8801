#pragma once

/// The terminal that the process was started on. It has one owner at a time, whose threads take turns to call.
namespace qv::terminal {

// A descriptor that was closed at start is never the terminal: by now it may be a device's serial line.
bool isOnInput();
bool isOnOutput();
bool wasOutputOpen();

enum class Mode {
    Keys, ///< every key at once, without echo
    Line, ///< whole lines, with echo and editing
};

/// Puts the input into the mode, unless it is in it or the process is in the background. The settings that it had
/// come back with `restore`, and also when an exit, a fatal exit or an unhandled signal ends the process.
void setMode(Mode mode);

void restore();

} // namespace qv::terminal
