#include "tessaly/TessalyModule.h"

#include "tessaly/TessalySource.h"
#include "tool/Format.h"

namespace qv {
namespace {

// The device prints its output with these. Together the last three make the record that TessalyDecoder reads.
constexpr char buttonFormat[] = R"("%2x ")";
constexpr char positionFormat[] = R"("<%9.3f %9.3f %9.3f %5x ")";
constexpr char firstAxisFormat[] = R"("%9.6f %9.6f %9.6f ")";
constexpr char secondAxisFormat[] = R"("%9.6f %9.6f %9.6f>")";

} // namespace

void TessalyModule::init(StringTable& attributes, ConfigNode* localTree)
{
    Module::init(attributes, localTree);
    const int requested = attributes.getInt("maxbodies").value_or(mostBodies);
    maxbodies = std::clamp(requested, 0, mostBodies);
    if (requested > mostBodies)
        TessalyLine::notice(formatText("maxbodies %d is taken as %d.", requested, mostBodies));

    const std::string& path = attributes.get("serial_port");
    print("serial: %s\n", path.c_str());
    line.open_serial_port(path);

    for (const char* command : {"I1 ", "A0 ", "UMM"})
        line.send_command(command);
    for (int body = 0; body < maxbodies; ++body)
        line.send_command(formatText("TC %d", body));
    for (const char* command : {"O0", "B0 "})
        line.send_command(command);
    line.send_command(formatText("OB %s", buttonFormat));
    line.flush();
    print("Okay: Connection with tessaly is established!\n");
}

Node* TessalyModule::createNode(const std::string& name, StringTable& attributes)
{
    if (name != "TessalySource")
        return nullptr;
    const std::optional<int> number = attributes.getInt("number");
    if (!number) {
        print("Error in converting TessalySource number !\n");
        return nullptr;
    }
    if (!isInitialized()) {
        print("TessalySource %d needs a TessalyConfig element\n", *number);
        return nullptr;
    }

    set_tool(attributes.get("tool"), *number);
    if (readings.find(*number)) {
        print("Source with number %d exists allready\n", *number);
        return nullptr;
    }

    auto* source = new TessalySource(*number);
    addWithInitialEvent(*source);
    print("Built TessalySource node. Number: %d\n", *number);
    return source;
}

void TessalyModule::set_tool(const std::string& tool, int number)
{
    line.send_command(formatText("TC %d %s ", number, tool.c_str()));
    line.send_command(formatText("OP1 %d", number));
    line.send_command(formatText("OP %d %s", number, positionFormat));
    line.send_command(formatText("OU %d %s", number, firstAxisFormat));
    line.send_command(formatText("OV %d %s", number, secondAxisFormat));
    line.flush();
}

void TessalyModule::run()
{
    std::vector<TessalyBody> bodies(maxbodies);
    // Without a body there would be no answer to wait for between two triggers.
    while (!bodies.empty() && !stopRequested())
        if (line.get_coord(bodies, stopSignal()))
            store(bodies);
}

void TessalyModule::store(std::span<const TessalyBody> bodies)
{
    HandOver::Update update(readings);
    for (int number = 0; number < std::ssize(bodies); ++number) {
        const TessalyBody& body = bodies[number];
        DeviceSource* source = readings.find(number);
        if (!source || !body.valid)
            continue;
        Event& event = update.change(*source);
        event.setPosition(body.position.data());
        event.setOrientation(body.orientation.data());
        event.setButton(body.button ? 1 : 0);
        event.timeStamp();
    }
}

} // namespace qv
