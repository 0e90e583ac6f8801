/*
 * Translates key presses into changes of virtual sources and paints the latest sink events as
 * text. pushEvent looks up the function of each key and performs it, which changes the sources of
 * the current station or sets flags, and then emits the sources marked as changed. pullEvent acts
 * on the flags: it redraws first and then runs a pending prompt, whose answers change sources that
 * the next pushEvent emits. init has to come before start, because it decides whether the keyboard
 * is opened at all.
 */
#include "common/console/ConsoleModule.h"

#include "common/console/Screen.h"
#include "core/MathUtils.h"
#include "tool/Format.h"
#include "tool/qv_ace_log.h"

#include <utility>

namespace qv {
namespace {

constexpr int highestStation = 9;
constexpr int wholeScreen = -1;

/// The function's place in a run of like ones, from 0; none if it is outside the run.
std::optional<int> placeIn(ConsoleFunction function, ConsoleFunction first, ConsoleFunction last)
{
    // This relies on consecutive enumerators within a run. In the run from MoveXPlus, MoveYMinus
    // has place 3.
    if (function < first || function > last)
        return std::nullopt;
    return static_cast<int>(function) - static_cast<int>(first);
}

/// The moves and the rotations each run +x, -x, +y, -y, +z, -z.
struct SignedAxis {
    // Place 3 gives index 1 and sign -1, which is -y. Places must stay within 0 to 5, or the index
    // leaves the three axes.
    explicit SignedAxis(int place) : index(place / 2), sign(place % 2 == 0 ? 1.0f : -1.0f) {}

    std::array<float, 3> offset(float distance) const
    {
        std::array<float, 3> xyz{};
        xyz[index] = sign * distance;
        return xyz;
    }

    std::array<float, 4> rotation(float angle) const
    {
        // The sign goes into the angle, so the axis itself stays a positive unit vector: place 3
        // with angle 0.1 gives (0, 1, 0, -0.1).
        std::array<float, 4> axisAngle{0, 0, 0, sign * angle};
        axisAngle[index] = 1;
        std::array<float, 4> quaternion{};
        MathUtils::axisAngleToQuaternion(axisAngle.data(), quaternion.data());
        return quaternion;
    }

    int index;
    float sign;
};

} // namespace

void ConsoleModule::init(StringTable& attributes, ConfigNode* localTree)
{
    Module::init(attributes, localTree);
    // Without the attribute the interval keeps its default. A value that is not a number, zero or
    // negative becomes 1, so pullEvent then acts on every call.
    if (attributes.containsKey("interval"))
        interval = std::max(attributes.getInt("interval").value_or(0), 1);
    headerLine = attributes.get("headerline");
    keysOn = attributes.get("curses") != "off";
    // The display depends on the keys: turning curses off also turns the display off, whatever its
    // own attribute says.
    displayOn = keysOn && attributes.get("display") != "off";

    // Without a tree the default keys stay. If a function is defined twice, the later definition
    // replaces the earlier one.
    for (unsigned i = 0; localTree && i < localTree->countChildren(); ++i)
        if (ConfigNode* child = localTree->getChild(i); child && child->getType() == "KeyDefinition")
            bindings.define(child->getAttributes().get("function"), child->getAttributes().get("key"));
}

Node* ConsoleModule::createNode(const std::string& name, StringTable& attributes)
{
    if (name == "ConsoleSource")
        return createSource(attributes);
    if (name != "ConsoleSink")
        return nullptr;
    logInfo("qv:Built ConsoleSink node.\n");
    // The list keeps the same pointer that is returned, and entries are not removed from it, so
    // the node must stay alive for as long as pullEvent is called.
    return sinks.emplace_back(new ConsoleSink(attributes.get("comment"), attributes.get("active") != "off"));
}

Node* ConsoleModule::createSource(const StringTable& attributes)
{
    const std::optional<int> number = attributes.getInt("number");
    if (!number) {
        logInfo("qv:ConsoleSource station number not a number.\n");
        return nullptr;
    }
    if (*number < 0 || *number > highestStation) {
        logInfo("qv:ConsoleSource station number not in [0,9]: %d\n", *number);
        return nullptr;
    }
    logInfo("qv:Built ConsoleSource node.\n");
    // Any non-empty text makes the source a pen, whatever the text says.
    return sources.emplace_back(new ConsoleSource(*number, !attributes.get("pen").empty()));
}

void ConsoleModule::start()
{
    if (keysOn)
        keyboard.open();
}

void ConsoleModule::pushEvent()
{
    if (!keysOn)
        return;
    if (keyboard.hasKeys())
        for (const int key : keyboard.takeKeys()) {
            perform(bindings.functionOf(key));
            if (statusChanged)
                selectedAttribute.clear();
        }

    // By index, because a callback in the graph may create a source.
    for (std::size_t i = 0; i < sources.size(); ++i)
        if (ConsoleSource& source = *sources[i]; std::exchange(source.changed, false)) {
            // The mark is already cleared at this point, so a change that an observer makes during
            // the emission is kept for the next call.
            source.event.timeStamp();
            source.updateObservers(source.event);
        }
}

void ConsoleModule::perform(ConsoleFunction function)
{
    using enum ConsoleFunction;
    // The runs do not overlap, so the order of these tests does not matter. What matches none of
    // them is left to performSingle.
    if (const auto move = placeIn(function, MoveXPlus, MoveZMinus)) {
        const auto [x, y, z] = SignedAxis(*move).offset(positionStep);
        movePos(currentStation, x, y, z);
    } else if (const auto turn = placeIn(function, RotXPlus, RotZMinus)) {
        rotate(currentStation, SignedAxis(*turn).rotation(rotationStep));
    } else if (const auto button = placeIn(function, Button1, Button4)) {
        // Places count from 0 but buttons from 1.
        setButton(currentStation, *button + 1);
    } else if (const auto station = placeIn(function, Station0, Station9)) {
        currentStation = *station;
        statusChanged = true;
    } else {
        performSingle(function);
    }
}

/// The functions that belong to no run.
void ConsoleModule::performSingle(ConsoleFunction function)
{
    using enum ConsoleFunction;
    switch (function) {
    case Accelerate:
        return scaleStep(positionStep, 2);
    case Brake:
        return scaleStep(positionStep, 0.5f);
    case AccelerateAngularVelocity:
        return scaleStep(rotationStep, 2);
    case DecelerateAngularVelocity:
        return scaleStep(rotationStep, 0.5f);
    case Reset:
        return reset(currentStation);
    case NextAttribute:
        return nextAttr(currentStation);
    case ChangeAttributePos:
        return changeAttr(currentStation, POSITIVE);
    case ChangeAttributeNeg:
        return changeAttr(currentStation, NEGATIVE);
    case ChangeAttributeVal:
        // Without a selected attribute a value would have no target, so no prompt is scheduled.
        changePending |= !selectedAttribute.empty();
        return;
    case AddAttribute:
        addPending = true;
        return;
    case DelAttribute:
        deletePending = true;
        // The redraw before the prompt then shows no footer about changing an attribute, and the
        // user types the name to delete.
        selectedAttribute.clear();
        return;
    case Quit:
        quit = true;
        return;
    // An unbound key arrives here as None and has no effect.
    default:
        return;
    }
}

void ConsoleModule::scaleStep(float& step, float factor)
{
    // The factors 2 and 0.5 are exact in binary floating point, so within the normal range Brake
    // undoes Accelerate without rounding drift.
    step *= factor;
    statusChanged = true;
}

std::vector<ConsoleSource*> ConsoleModule::sourcesOf(int station) const
{
    // The result is a list of its own, so a loop over it is not disturbed when the module's list
    // grows. For a station without sources it is empty, and the operations then do nothing.
    std::vector<ConsoleSource*> found = sources;
    std::erase_if(found, [station](const ConsoleSource* source) { return source->station != station; });
    return found;
}

void ConsoleModule::movePos(int station, float x, float y, float z)
{
    for (ConsoleSource* source : sourcesOf(station)) {
        // A pen has no position to move: a step along +z toggles button 1, and a step along x, y
        // or -z toggles button 2.
        if (source->pen)
            setButton(station, z > 0 ? 1 : 2);
        else
            source->move({x, y, z});
    }
}

void ConsoleModule::rotate(int station, const std::array<float, 4>& quaternion)
{
    for (ConsoleSource* source : sourcesOf(station))
        source->rotate(quaternion);
}

void ConsoleModule::setButton(int station, int button)
{
    for (ConsoleSource* source : sourcesOf(station))
        source->toggleButton(button);
}

void ConsoleModule::reset(int station)
{
    for (ConsoleSource* source : sourcesOf(station)) {
        source->event.clearAttributes();
        // The mark is set even if there was nothing to clear, so a reset leads to an emission.
        source->changed = true;
    }
}

void ConsoleModule::nextAttr(int station)
{
    for (const ConsoleSource* source : sourcesOf(station)) {
        const Event& event = source->event;
        // Only the first source with attributes takes part. The selection runs through its
        // attributes, then to none, then starts over: with two attributes the indices are 0, 1,
        // none, 0. A selected name that this event lacks also leads to index 0.
        if (event.getSize() == 0)
            continue;
        const int next = event.hasAttribute(selectedAttribute) ? event.getAttributeIndex(selectedAttribute) + 1 : 0;
        selectedAttribute = next < event.getSize() ? event.getAttributeName(next) : "";
        selectionChanged = true;
        return;
    }
}

void ConsoleModule::addAttr(int station, const std::string& type, const std::string& name, const std::string& value)
{
    // An unknown type leaves all sources untouched and unmarked.
    if (Event::knowsType(type))
        for (ConsoleSource* source : sourcesOf(station))
            source->changed |= source->event.addAttribute(type, name, value);
}

void ConsoleModule::delAttr(int station, const std::string& name)
{
    for (ConsoleSource* source : sourcesOf(station)) {
        if (!source->event.delAttribute(name))
            continue;
        source->changed = true;
        // Otherwise the attribute keys would go on acting on a name that has just been deleted.
        if (name == selectedAttribute)
            selectedAttribute.clear();
    }
}

void ConsoleModule::changeAttr(int station, DIRECTION direction)
{
    // The step is the one used for positions, so Accelerate and Brake also scale how fast
    // attributes change.
    if (!selectedAttribute.empty())
        for (ConsoleSource* source : sourcesOf(station))
            source->stepAttribute(selectedAttribute, direction == POSITIVE ? positionStep : -positionStep);
}

void ConsoleModule::changeAttrToValue(int station, const std::string& value)
{
    if (!selectedAttribute.empty())
        for (ConsoleSource* source : sourcesOf(station))
            source->changed |= source->event.setAttribute(selectedAttribute, value);
}

void ConsoleModule::pullEvent()
{
    // With an interval of 10, nine calls return here and the tenth goes on. While the display is
    // off, calls are not counted and prompts do not run.
    if (!displayOn || ++cycle < interval)
        return;
    cycle = 0;

    bool sinkChanged = false;
    // The loop has no early exit, because one redraw shows all sinks and so has to clear every
    // mark.
    for (ConsoleSink* sink : sinks)
        sinkChanged |= std::exchange(sink->changed, false);
    if (sinkChanged || statusChanged || selectionChanged || addPending || deletePending || changePending) {
        // The prompt is printed after the drawn text, so the redraw comes first. It leaves the
        // three pending flags set for runPrompt.
        redraw();
        runPrompt();
    }
}

void ConsoleModule::redraw()
{
    std::string body = headerLine + "\n\n";
    if (!sources.empty())
        body += formatText("Station: %d PosSpeed: %f RotSpeed: %f\n", currentStation, positionStep, rotationStep);
    for (const ConsoleSink* sink : sinks)
        if (sink->active)
            body += '\n' + sink->comment + " :\n" + sink->event.getPrintOut();

    std::string footer;
    if (!selectedAttribute.empty())
        footer = formatText("\nchange attribute: '%s' of station [%i]\n", selectedAttribute.c_str(), currentStation);

    screen::draw(body, footer);
    statusChanged = selectionChanged = false;
}

void ConsoleModule::runPrompt()
{
    // Only one prompt runs in a call. The flags of the branches not reached stay set and bring up
    // their prompts on later due calls.
    if (std::exchange(addPending, false)) {
        const auto words = ask(formatText("add new attribute to station [%i]", currentStation),
                               {"enter type  >", "enter name  >", "enter value >"});
        if (!words.empty())
            addAttr(currentStation, words[0], words[1], words[2]);
    } else if (std::exchange(deletePending, false)) {
        const auto words =
            ask(formatText("delete attribute in sources of station [%i]", currentStation), {"enter name >"});
        if (!words.empty())
            delAttr(currentStation, words[0]);
    } else if (std::exchange(changePending, false)) {
        // No title is needed, as the footer from redraw names the selected attribute.
        const auto words = ask("", {"enter value >"});
        if (!words.empty())
            changeAttrToValue(currentStation, words[0]);
    }
}

/// A word for each question, or none if the prompt was broken off. The prompt is gone from the screen afterwards.
std::vector<std::string> ConsoleModule::ask(const std::string& title, std::initializer_list<std::string_view> questions)
{
    if (!title.empty())
        print("\n%s\n", title.c_str());
    std::vector<std::string> words = keyboard.ask(questions);
    // After an abandoned prompt the number of lines to erase is not known here, so the whole
    // screen is drawn again. Otherwise it is one line for each answer and one for a title: 4 for
    // adding, 2 for deleting, 1 for changing a value.
    if (words.empty())
        redraw();
    else
        clearLastLines(static_cast<int>(words.size()) + (title.empty() ? 0 : 1));
    return words;
}

void ConsoleModule::clearLastLines(int count)
{
    if (count == wholeScreen)
        screen::clear();
    else
        screen::eraseLastLines(count);
}

} // namespace qv
