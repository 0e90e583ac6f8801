#pragma once

#include <string>

namespace qv {

/// Text to speech. This class is silent; a synthesiser derives from it. Main thread only.
class SpeechVoiceBase {
public:
    virtual void Initialize() {}
    virtual void Destroy() {}
    virtual ~SpeechVoiceBase() = default;

    virtual int GetVoiceCount() { return 0; }
    virtual bool GetVoiceName(int /*index*/, std::string& /*name*/) { return false; }
    virtual void SelectVoice(int /*index*/) {}
    virtual void SetVolume(int /*percent*/) {}

    /// What the flag means is up to the synthesiser.
    virtual void Speak(const std::string& /*text*/, bool /*flag*/) {}
};

} // namespace qv
