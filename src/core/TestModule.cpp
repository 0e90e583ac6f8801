/*
 * Turns configuration attributes into test sources and keeps a pointer to each, so that a
 * pushEvent call can push those whose turn it is and then advance the one cycle count they share.
 */
#include "core/TestModule.h"

#include "tool/qv_ace_log.h"

namespace qv {

Node* TestModule::createNode(const std::string& name, StringTable& attributes)
{
    if (name != "TestSource")
        return nullptr;

    int frequency = attributes.getInt("frequency").value_or(1);
    // pushEvent takes a remainder by the frequency, which must therefore not be zero.
    if (frequency == 0) {
        logError("qv:TestSource frequency 0 is taken as 1\n");
        frequency = 1;
    }
    auto* source = new TestSource(frequency, attributes.getInt("offset").value_or(0));
    attributes.get("position", source->event.getPosition(), 3);
    attributes.get("orientation", source->event.getOrientation(), 4);
    source->event.setButton(attributes.getUnsignedShort("button").value_or(0));
    source->event.setConfidence(attributes.getFloat("confidence").value_or(1));
    attributes.get("noise", &source->noise);

    sources.push_back(source);
    logDebug("qv:Build TestSource node\n");
    initialized = 1;
    return source;
}

// With frequency 3 and offset 1 a source emits in cycles 2, 5 and 8, since (2 + 1) % 3 is 0.
void TestModule::pushEvent()
{
    // By index, because a callback in the graph may create a source.
    for (std::size_t i = 0; i < sources.size(); ++i)
        if ((cycle + sources[i]->offset) % sources[i]->frequency == 0)
            sources[i]->push();
    ++cycle;
}

} // namespace qv
