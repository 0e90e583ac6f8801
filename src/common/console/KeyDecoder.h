#pragma once

#include <string>
#include <vector>

namespace qv {

/// Turns the bytes that a terminal sends into the codes of Keys.h. It knows the escape sequences of xterm, rxvt, tmux
/// and the Linux console, disregards their modifiers, and swallows the sequences that it does not know.
class KeyDecoder {
public:
    /// Appends the keys that this byte completes.
    void feed(char byte, std::vector<int>& keys);

    /// Whether a sequence has begun. If no more follows soon, the caller ends it with `flush`.
    bool isInSequence() const { return inSequence; }
    /// An escape byte on its own was the escape key; any other beginning is dropped.
    void flush(std::vector<int>& keys);

private:
    bool continuesSequence(char byte) const;

    bool inSequence = false;
    /// What has followed the escape byte.
    std::string sequence;
};

} // namespace qv
