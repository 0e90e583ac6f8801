/*
 * Turns one recognition result into two events. push asks the set for the recognised text, keeps
 * it in `recognized` and emits the press; push2 later emits the release for that same text. Both
 * use one event object, whose attributes last from one emission to the next.
 */
#include "input/speech/SpeechSource.h"

#include "input/speech/SpeechModule.h"
#include "tool/Format.h"

namespace qv {
namespace {

constexpr unsigned short pressed = 1;
constexpr unsigned short released = 0;

} // namespace

bool SpeechSource::push()
{
    SpeechSetBase* set = module.findSet(setId);
    if (!set || !set->GetRecognizedCommand(recognized))
        return false;

    const std::string command = describeCommand(*set);
    print("SR: SpeechSource::push, SpeechSetId = '%d', SpeechSetName = '%s', CommandId = %i, Command = '%s'\n", setId,
          set->GetName().c_str(), set->GetCommandId(recognized), command.c_str());
    emit(pressed);
    return true;
}

void SpeechSource::push2()
{
    // The set may have changed since the press, so it is described again. If it is gone, the event
    // keeps the attributes of the press.
    if (const SpeechSetBase* set = module.findSet(setId))
        describeCommand(*set);
    emit(released);
}

std::string SpeechSource::describeCommand(const SpeechSetBase& set)
{
    const int commandId = set.GetCommandId(recognized);
    event.setAttribute<long>("commandId", commandId);
    event.setAttribute<unsigned long>("speechSetId", setId);
    event.setAttribute("speechSetName", set.GetName());

    std::string command;
    // The text is looked up by id, so where commands share an id, the first one's text is given.
    // An unknown text has the id -1, and the name is then deleted, or that of an earlier command
    // would remain in the event.
    if (module.GetCommand(commandId, setId, command))
        event.setAttribute("commandName", command);
    else
        event.delAttribute("commandName");
    return command;
}

void SpeechSource::emit(unsigned short button)
{
    event.setButton(button);
    event.timeStamp();
    updateObservers(event);
}

} // namespace qv
