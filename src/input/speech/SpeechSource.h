#pragma once

#include "core/SourceNode.h"
#include "input/speech/SpeechSetBase.h"

#include <string>

namespace qv {

class SpeechModule;

/// Shows each recognised command of one set as a button that is pressed and released.
class SpeechSource final : public SourceNode {
public:
    SpeechSource(SpeechModule& module, const SpeechSetBase& set) : module(module), setId(set.GetId()) {}

    /// Emits the press and answers true if the latest result belongs to the set.
    bool push();
    /// Emits the release, even if the set has been removed since the press.
    void push2();

private:
    /// Writes the set and the recognised command into the event, and answers the set's text for that command.
    std::string describeCommand(const SpeechSetBase& set);
    void emit(unsigned short button);

    SpeechModule& module;
    /// Not a pointer, because the set can be removed at any time.
    int setId;
    std::string recognized;
};

} // namespace qv
