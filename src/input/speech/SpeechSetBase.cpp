/*
 * Holds the commands of one set in the order in which they were added. Lookups by id or by text go
 * through the two find overloads, which scan from the front, so the oldest match wins. Texts are
 * unique within a set, but ids need not be.
 */
#include "input/speech/SpeechSetBase.h"

#include <algorithm>

namespace qv {

void SpeechSetBase::Initialize()
{
    core = nullptr;
    active = true;
}

void SpeechSetBase::Destroy()
{
    core = nullptr;
    active = false;
}

bool SpeechSetBase::IsCommand(const std::string& text) const
{
    return find(text) != commands.end();
}

bool SpeechSetBase::IsCommand(int commandId) const
{
    return find(commandId) != commands.end();
}

int SpeechSetBase::GetCommandId(const std::string& text) const
{
    const auto command = find(text);
    return command == commands.end() ? noCommandId : command->id;
}

bool SpeechSetBase::GetCommand(int commandId, std::string& text) const
{
    const auto command = find(commandId);
    const bool known = command != commands.end();
    text = known ? command->text : std::string();
    return known;
}

// Only the text is checked for duplicates. With ids 1, 2 and 3, removing 1 leaves two commands, so
// the next default id is 3 again. Looking up 3 then still gives the older command, while the new
// one is found by its text.
void SpeechSetBase::AddCommand(const std::string& text, int commandId, float weight)
{
    if (!IsCommand(text))
        commands.push_back({commandId == noCommandId ? GetDefaultCommandId() : commandId, text, weight});
}

// Removes just the first command with this id; if another shares it, that one is meant from then
// on.
void SpeechSetBase::RemoveCommand(int commandId)
{
    if (const auto command = find(commandId); command != commands.end())
        commands.erase(command);
}

void SpeechSetBase::RemoveCommand(const std::string& text)
{
    if (const auto command = find(text); command != commands.end())
        commands.erase(command);
}

SpeechSetBase::Commands::const_iterator SpeechSetBase::find(int commandId) const
{
    return std::ranges::find(commands, commandId, &Command::id);
}

// Compares the text exactly, so a difference in case makes another command.
SpeechSetBase::Commands::const_iterator SpeechSetBase::find(const std::string& text) const
{
    return std::ranges::find(commands, text, &Command::text);
}

} // namespace qv
