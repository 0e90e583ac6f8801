#include "Fuzz.h"
#include "core/Event.h"

/// The reader of texts and the reader of streams agree, whatever the event held before.
void qv::fuzz::testOne(Bytes input)
{
    Event parsed;
    parsed.getPosition();
    parsed.getButton();
    const bool valid = parsed.parseText(asText(input));

    Event streamed;
    std::istringstream in{std::string(asText(input)) + '\n'};
    in >> streamed;
    if (!valid)
        return;
    require(!in.fail());
    require(streamed.serialize() == parsed.serialize());
    require(Event(parsed).getPrintOut() == parsed.getPrintOut());
}
