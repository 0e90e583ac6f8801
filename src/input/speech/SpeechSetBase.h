#pragma once

#include <string>
#include <vector>

namespace qv {

class SpeechCoreBase;

/// A named list of commands, owned by its core. A recogniser derives from it to tell which of them was spoken. Where
/// several commands share an id, the first added is meant. Main thread only.
class SpeechSetBase {
public:
    static constexpr int noCommandId = -1;

    /// The set starts active.
    SpeechSetBase(std::string name, int id, SpeechCoreBase* core) : core(core), name(std::move(name)), id(id) {}
    SpeechSetBase(const SpeechSetBase&) = delete;
    SpeechSetBase& operator=(const SpeechSetBase&) = delete;

    /// Forgets the core and activates the set.
    virtual void Initialize();
    /// Forgets the core and deactivates the set.
    virtual void Destroy();
    virtual ~SpeechSetBase() { SpeechSetBase::Destroy(); }

    virtual const std::string& GetName() const { return name; }
    int GetId() const { return id; }

    virtual bool IsCommand(const std::string& text) const;
    virtual bool IsCommand(int commandId) const;
    /// noCommandId for an unknown text.
    virtual int GetCommandId(const std::string& text) const;
    /// False, with the empty text, for an unknown id.
    virtual bool GetCommand(int commandId, std::string& text) const;

    /// Does nothing if the set already has that text. noCommandId stands for GetDefaultCommandId.
    virtual void AddCommand(const std::string& text, int commandId, float weight);
    /// The number of commands plus 1.
    int GetDefaultCommandId() const { return static_cast<int>(commands.size()) + 1; }
    virtual void RemoveCommand(int commandId);
    virtual void RemoveCommand(const std::string& text);

    /// Whether the core's latest result belongs to this set, and if so its text. Every source of the set asks.
    virtual bool GetRecognizedCommand(std::string& /*text*/) { return false; }

    void Activate() { active = true; }
    void Deactivate() { active = false; }
    bool IsActive() const { return active; }

protected:
    struct Command {
        int id;
        std::string text;
        float weight;
    };
    using Commands = std::vector<Command>;

    SpeechCoreBase* core;
    Commands commands;

private:
    Commands::const_iterator find(int commandId) const;
    Commands::const_iterator find(const std::string& text) const;

    std::string name;
    int id;
    bool active = true;
};

} // namespace qv
