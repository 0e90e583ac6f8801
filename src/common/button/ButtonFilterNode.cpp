#include "common/button/ButtonFilterNode.h"

#include "tool/Format.h"
#include "tool/qv_ace_log.h"

namespace qv {

ButtonFilterNode::ButtonFilterNode(std::string_view buttonMask, std::string_view buttonMap, std::string_view invert,
                                   std::string_view validTrans, std::string_view radioButtons,
                                   std::string_view setButtonOnValidTrans)
    : sources(readGroups(buttonMap))
{
    const Bits mapped = membersOf(sources);
    for (std::size_t i = 0; i < width; ++i) {
        mask[i] = i >= buttonMask.size() || buttonMask[i] == '1';
        inverted[i] = i < invert.size() && invert[i] == '1';
        if (!mapped[i])
            sources[i].set(i);
    }

    if (validTrans.size() != width || radioButtons.size() != width) {
        logError("qv:ButtonFilterNode error. validtrans && radiobuttons must be exact 8 chars long. "
                 "SETTINGS IGNORED !!\n");
        return;
    }
    transitions = readGroups(validTrans);
    clearedWhenPressed = readGroups(radioButtons);
    setWhenReleased = readGroups(setButtonOnValidTrans);
}

void ButtonFilterNode::onEventGenerated(Event& event, Node&)
{
    if (!canRead(event, Event::Button))
        return;
    trace = '\n';
    const Bits result = filter(event.getButton());
    printText(trace);
    output = event;
    output.setButton(static_cast<unsigned short>(result.to_ulong()));
    updateObservers(output);
}

auto ButtonFilterNode::readGroups(std::string_view text) -> Groups
{
    Groups groups{};
    for (std::size_t i = 0; i < width && i < text.size(); ++i)
        if (text[i] >= '0' && text[i] <= '7')
            groups[text[i] - '0'].set(i);
    return groups;
}

auto ButtonFilterNode::membersOf(const Groups& groups) -> Bits
{
    Bits members;
    for (const Bits& group : groups)
        members |= group;
    return members;
}

auto ButtonFilterNode::filter(Bits pressed) -> Bits
{
    Bits toClear, toSet;
    for (std::size_t group = 0; group < width; ++group) {
        if (const Bits down = transitions[group] & pressed; down.any())
            toClear |= down | clearedWhenPressed[group];
        if ((transitions[group] & ~pressed).any())
            toSet |= setWhenReleased[group];
    }

    Bits word = traced("got button                  :", pressed);
    traced("validTransBits              :", membersOf(transitions));
    word &= ~traced("set to 0 buttonbits         :", toClear);
    traced("buttonbits after no VT      :", word);
    traced("validTransSetButtonBit      :", membersOf(setWhenReleased));
    word |= traced("set buttonbits on VT        :", toSet);
    traced("buttonbits  after VT        :", word);
    word ^= traced("invert with                 :", inverted);
    traced("buttonbits after invert     :", word);
    word &= traced("buttonmask                  :", mask);
    traced("buttonbits after buttonmask :", word);

    Bits result;
    for (std::size_t i = 0; i < width; ++i)
        result[i] = (word & sources[i]).any();
    return traced("buttonbits after buttonmap  :", result);
}

/// Adds a line to the trace, bit 0 first, and answers the bits.
auto ButtonFilterNode::traced(std::string_view label, Bits bits) -> Bits
{
    trace += label;
    for (std::size_t i = 0; i < width; ++i)
        trace += bits[i] ? '1' : '0';
    trace += '\n';
    return bits;
}

} // namespace qv
