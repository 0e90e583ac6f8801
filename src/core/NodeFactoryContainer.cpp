/*
 * Holds plain pointers, so a factory must be removed here before it is destroyed.
 */
#include "core/NodeFactoryContainer.h"

#include <algorithm>

namespace qv {

Node* NodeFactoryContainer::createNode(const std::string& name, StringTable& attributes)
{
    // The factories share one attribute table, so what one changes before refusing, the next one
    // sees.
    for (NodeFactory* factory : factories)
        if (Node* node = factory->createNode(name, attributes))
            return node;
    return nullptr;
}

void NodeFactoryContainer::addFactory(NodeFactory& factory)
{
    if (std::ranges::find(factories, &factory) == factories.end())
        factories.push_back(&factory);
}

void NodeFactoryContainer::removeFactory(NodeFactory& factory)
{
    std::erase(factories, &factory);
}

} // namespace qv
