#pragma once

#include <memory>
#include <vector>

namespace qv {

/// The sender or receiver that has this key; a new one at the end of the list if there is none.
template <class T>
T& findOrAdd(std::vector<std::unique_ptr<T>>& list, const typename T::Key& key)
{
    for (const std::unique_ptr<T>& entry : list)
        if (entry->key == key)
            return *entry;
    return *list.emplace_back(std::make_unique<T>(key));
}

} // namespace qv
