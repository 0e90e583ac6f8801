/*
 * Ties the voice's Initialize and Destroy calls to one object's lifetime, so that every forwarded
 * call falls between the two.
 */
#pragma once

#include "input/speech/SpeechVoiceBase.h"

#include <memory>

namespace qv {

/// Owns a voice, keeps it initialised, and forwards to it. Main thread only.
class SpeechVoiceModule {
public:
    // The pointer must not be null, since the constructor body, the destructor and each forwarder
    // dereference it unchecked.
    explicit SpeechVoiceModule(std::unique_ptr<SpeechVoiceBase> owned = std::make_unique<SpeechVoiceBase>())
        : voice(std::move(owned))
    {
        voice->Initialize();
    }

    virtual ~SpeechVoiceModule() { voice->Destroy(); }

    int GetVoiceCount() { return voice->GetVoiceCount(); }
    bool GetVoiceName(int index, std::string& name) { return voice->GetVoiceName(index, name); }
    void SelectVoice(int index) { voice->SelectVoice(index); }
    void SetVolume(int percent) { voice->SetVolume(percent); }
    void Speak(const std::string& text, bool flag) { voice->Speak(text, flag); }

private:
    std::unique_ptr<SpeechVoiceBase> voice;
};

} // namespace qv
