// Receives events in a callback, drives the main loop itself, changes the graph and saves it.

#include "common/CallbackModule.h"
#include "core/Context.h"
#include "core/XMLWriter.h"

#include <iostream>

namespace {

void showPosition(qv::CallbackNode& node, qv::Event& event, void* /*data*/)
{
    const std::vector<float>& position = event.getPosition();
    std::cout << node.getCallbackName() << " at " << position[0] << ' ' << position[1] << ' ' << position[2] << '\n';
}

void runCycles(qv::Context& context, int count)
{
    // stop() is asked before each cycle, so a nonzero answer ends the run early, even before the
    // first cycle.
    for (int cycle = 0; cycle < count && context.stop() == 0; ++cycle) {
        context.pushEvents();
        context.pullEvents();
    }
}

/// Puts a transformation between the node and its input.
void raiseInput(qv::Context& context, qv::Node& node)
{
    qv::StringTable attributes;
    attributes.put("translation", "0 0 10");
    qv::Node* offset = context.createNode("EventVirtualPositionTransform", attributes);
    // getChild(0) is read here while the old input is still the node's first child; main() has
    // checked that there is exactly one.
    offset->addChild(*node.getChild(0));
    node.addChild(*offset);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "Usage: host configuration savedConfiguration\n";
        return 1;
    }

    qv::Context context(1);
    context.parseConfiguration(argv[1]);
    qv::Node* output = context.findNode("output");
    if (!output || output->countChildren() != 1) {
        std::cerr << "The configuration needs a node with the ID \"output\" and one input.\n";
        return 1;
    }
    // The reference cast throws std::bad_cast if the module has another type. The callback is set
    // before the start, so that it is in place for the first cycle.
    dynamic_cast<qv::CallbackModule&>(*context.getModule("CallbackConfig")).setCallback("tool", showPosition);

    context.start();
    runCycles(context, 2);
    raiseInput(context, *output);
    runCycles(context, 2);
    context.close();

    // Written last, so that the saved file holds the graph with the transformation added.
    qv::XMLWriter(context).write(argv[2]);
    return 0;
}
