#pragma once

#include "input/speech/SpeechCoreBase.h"
#include "input/speech/SpeechVoiceBase.h"

#include <memory>

namespace qv {

/// Where SpeechModule gets its recogniser and its voice when it is configured. Neither is ever null, and the engine
/// outlives both.
class SpeechEngine {
public:
    virtual ~SpeechEngine() = default;

    virtual std::unique_ptr<SpeechCoreBase> createCore() = 0;
    virtual std::unique_ptr<SpeechVoiceBase> createVoice() = 0;
};

} // namespace qv
