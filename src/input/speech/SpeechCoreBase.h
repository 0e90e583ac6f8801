#pragma once

#include "input/speech/SpeechSetBase.h"

#include <memory>
#include <string>
#include <vector>

namespace qv {

/// The registry of command sets. It recognises nothing; a recogniser derives from it. While it is not initialised,
/// lookups answer null and removals do nothing. A pointer to a set is good until that set is removed. Main thread only.
class SpeechCoreBase {
public:
    /// Marks the core not initialised, and starts the set ids at 1 again.
    virtual void Reset();
    /// Deletes the sets, last first, and marks the core not initialised.
    virtual void Destroy();
    virtual ~SpeechCoreBase() { SpeechCoreBase::Destroy(); }
    /// Starts afresh, without sets.
    virtual void Initialize();

    virtual SpeechSetBase* GetCommandSet(int setId);
    /// Throws the text "no memory" if the set cannot be created.
    virtual SpeechSetBase* GetCommandSet(const std::string& name, bool create);

    virtual void RemoveCommandSet(int setId);
    virtual void RemoveCommandSet(const std::string& name);

    // The oldest set that holds the command.
    virtual SpeechSetBase* FindCommandSet(int commandId, bool activeOnly);
    virtual SpeechSetBase* FindCommandSet(const std::string& text, bool activeOnly);

    /// Whether there is a new result, which the sets then give out. Called in the main loop, so it must not wait.
    virtual bool Recognize() { return false; }

protected:
    /// Where a recogniser makes sets of its own class.
    virtual std::unique_ptr<SpeechSetBase> createSet(const std::string& name, int setId);

private:
    static constexpr int firstSetId = 1;

    SpeechSetBase* findSet(auto matches) const;
    void removeSets(auto matches);

    bool initialized = false;
    int nextSetId = firstSetId;
    std::vector<std::unique_ptr<SpeechSetBase>> sets;
};

} // namespace qv
