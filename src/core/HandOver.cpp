#include "core/HandOver.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace qv {

HandOver::Update::~Update()
{
    handOver.mutex.unlock();
    // Only now, or a spinning main loop would run into the lock and go to sleep on it.
    if (changedAny)
        handOver.pending = true;
}

Event& HandOver::Update::change(DeviceSource& source)
{
    source.changed = true;
    changedAny = true;
    return source.reading;
}

void HandOver::add(DeviceSource& source)
{
    const std::lock_guard lock(mutex);
    list.push_back(&source);
}

void HandOver::addByNumber(DeviceSource& source)
{
    const std::lock_guard lock(mutex);
    list.insert(std::ranges::lower_bound(list, source.number, {}, &DeviceSource::number), &source);
}

DeviceSource* HandOver::find(int number) const
{
    const auto found = std::ranges::find(list, number, &DeviceSource::number);
    return found == list.end() ? nullptr : *found;
}

void HandOver::passOnChanged()
{
    pending = false;
    {
        const std::lock_guard lock(mutex);
        for (DeviceSource* source : list)
            if (std::exchange(source->changed, false)) {
                source->event = source->reading;
                source->taken = true;
            }
    }
    // By index, because a callback in the graph may create a source.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (std::exchange(list[i]->taken, false))
            list[i]->emit();
}

} // namespace qv
