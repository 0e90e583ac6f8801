/*
 * Keeps the command sets in order of creation and finds or removes them by id, name or command.
 * The public lookups and removals build a predicate and pass it to findSet or removeSets, which is
 * where the check for initialisation sits. Initialize has to run before a set can be created.
 */
#include "input/speech/SpeechCoreBase.h"

#include <new>

namespace qv {
namespace {

auto hasId(int setId)
{
    return [setId](const SpeechSetBase& set) { return set.GetId() == setId; };
}

/// The name is copied, as it may be that of a set which is about to be removed.
auto hasName(const std::string& name)
{
    return [name](const SpeechSetBase& set) { return set.GetName() == name; };
}

// Captures the command by value, whether it is an id or a text. Inactive sets match too unless
// activeOnly is given.
auto holds(const auto& command, bool activeOnly)
{
    return [=](const SpeechSetBase& set) { return (set.IsActive() || !activeOnly) && set.IsCommand(command); };
}

} // namespace

SpeechSetBase* SpeechCoreBase::findSet(auto matches) const
{
    if (initialized)
        for (const auto& set : sets)
            if (matches(*set))
                return set.get();
    return nullptr;
}

void SpeechCoreBase::removeSets(auto matches)
{
    if (initialized)
        std::erase_if(sets, [&](const auto& set) { return matches(*set); });
}

// Leaves the sets in place. Since the ids start again, new sets could share ids with old ones,
// which is why Initialize calls Destroy first.
void SpeechCoreBase::Reset()
{
    initialized = false;
    nextSetId = firstSetId;
}

void SpeechCoreBase::Destroy()
{
    initialized = false;
    // Popped one by one, as a vector does not promise in which order clear() destroys its
    // elements.
    while (!sets.empty())
        sets.pop_back();
}

void SpeechCoreBase::Initialize()
{
    Destroy();
    Reset();
    // Must come last, because both calls above clear the flag.
    initialized = true;
}

SpeechSetBase* SpeechCoreBase::GetCommandSet(int setId)
{
    return findSet(hasId(setId));
}

SpeechSetBase* SpeechCoreBase::GetCommandSet(const std::string& name, bool create)
{
    SpeechSetBase* existing = findSet(hasName(name));
    // findSet answers null before initialisation as well, so the flag is tested again here to keep
    // a set from being created then. Ids of removed sets are not reused: after sets 1 and 2, with
    // 2 removed, the next is 3.
    if (existing || !create || !initialized)
        return existing;
    try {
        return sets.emplace_back(createSet(name, nextSetId++)).get();
    } catch (const std::bad_alloc&) {
        throw "no memory";
    }
}

void SpeechCoreBase::RemoveCommandSet(int setId)
{
    removeSets(hasId(setId));
}

void SpeechCoreBase::RemoveCommandSet(const std::string& name)
{
    removeSets(hasName(name));
}

SpeechSetBase* SpeechCoreBase::FindCommandSet(int commandId, bool activeOnly)
{
    return findSet(holds(commandId, activeOnly));
}

SpeechSetBase* SpeechCoreBase::FindCommandSet(const std::string& text, bool activeOnly)
{
    return findSet(holds(text, activeOnly));
}

std::unique_ptr<SpeechSetBase> SpeechCoreBase::createSet(const std::string& name, int setId)
{
    return std::make_unique<SpeechSetBase>(name, setId, this);
}

} // namespace qv
