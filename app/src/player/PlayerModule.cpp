#include "player/PlayerModule.h"

#include "tool/Format.h"

namespace qv {

Node* PlayerModule::createNode(const std::string& name, StringTable& attributes)
{
    if (name != "PlayerSource")
        return nullptr;

    const std::string& path = attributes.get("file");
    if (path.empty()) {
        print("PlayerSource: you must specify file\nAborting...\n");
        lacksFile = true;
    }
    sources.push_back(new PlayerSource(path));
    print("Build PlayerSource node\n");
    initialized = 1;
    return sources.back();
}

void PlayerModule::pushEvent()
{
    // By index, because a callback in the graph may create a source.
    for (std::size_t i = 0; i < sources.size(); ++i)
        sources[i]->push();
}

} // namespace qv
