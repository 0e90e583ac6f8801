// Decoded events go through every processing node, and what each emits goes to every sink.

#include "Fuzz.h"
#include "core/Context.h"
#include "core/ProcessingNode.h"
#include "core/SourceNode.h"
#include "core/Worker.h"
#include "core/io/StreamIo.h"
#include "network/TCPSink.h"
#include "registration.h"
#include "tool/Format.h"

#include <netinet/in.h>
#include <sys/mman.h>

#include <fstream>

namespace qv::fuzz {
namespace {

/// `A` and `B` stand for references to the two inputs.
constexpr std::string_view processors[] = {
    "A",
    "<EventTransform translation='1 2 3' scale='2 2 2' rotation='1 2 3' rotationtype='euler'>A</EventTransform>",
    "<EventPositionTransform>A</EventPositionTransform>",
    "<EventOrientationTransform>A</EventOrientationTransform>",
    "<EventVirtualTransform translation='1 2 3'>A</EventVirtualTransform>",
    "<EventVirtualPositionTransform>A</EventVirtualPositionTransform>",
    "<EventVirtualOrientationTransform>A</EventVirtualOrientationTransform>",
    "<EventDynamicTransform baseevent='true'>A<TransformBase>B</TransformBase></EventDynamicTransform>",
    "<EventDynamicPositionTransform>A<TransformBase>B</TransformBase></EventDynamicPositionTransform>",
    "<EventDynamicOrientationTransform>A<TransformBase>B</TransformBase></EventDynamicOrientationTransform>",
    "<EventInvertTransform><EventMatrixTransform>A</EventMatrixTransform></EventInvertTransform>",
    "<EventEllipsoidTransform a='6378137' b='6356752'>A</EventEllipsoidTransform>",
    "<EventEllipsoidTransform a='6378137' b='6356752' mode='toEllipsoid'>A</EventEllipsoidTransform>",
    "<EventGKTransform a='6378137' alpha='111133' mode='to'>A</EventGKTransform>",
    "<EventGKTransform a='6378137' alpha='111133'>A</EventGKTransform>",
    "<Filter weight='1 2 3'><EventQueue length='3'>AB</EventQueue></Filter>",
    "<Filter weight='1 -1' type='orientation'><QueueTransform><EventQueue length='2'>A</EventQueue></QueueTransform>"
    "</Filter>",
    "<Filter weight='1 1' type='position'><EventQueue length='2'>B</EventQueue></Filter>",
    "<ElasticFilter>A</ElasticFilter>",
    "<Merge agingFactor='0.5'><MergeDefault>A</MergeDefault><MergeAttribute attributeName='position'>B</MergeAttribute>"
    "<MergeAttribute attributeName='confidence'>B</MergeAttribute><MergeTime>B</MergeTime></Merge>",
    "<TriangulateOrientation><EventQueue DEF='top'>A</EventQueue><EventQueue DEF='bLeft'>B</EventQueue>"
    "</TriangulateOrientation>",
    "<Selection>A<Select>B</Select></Selection>",
    "<TimeGate timeframe='10'>A<Gate>B</Gate></TimeGate>",
    "<ConfidenceSelect><ConfidenceFilter>A</ConfidenceFilter>B</ConfidenceSelect>",
    "<ThresholdFilter>A</ThresholdFilter>",
    "<RangeFilter>A</RangeFilter>",
    "<PositionFilterNode>A</PositionFilterNode>",
    "<ButtonFilter invert='1' validtrans='0-------' radiobuttons='-00-----'>A</ButtonFilter>",
    "<ButtonOp><Arg1>A</Arg1><Arg2>B</Arg2></ButtonOp>",
    "<ButtonHoldFilter>A</ButtonHoldFilter>",
    "<GroupGate DEF='one' neighbors='two'><Override>A</Override></GroupGate>"
    "<GroupGate DEF='two' neighbors='one'>B</GroupGate><ActiveGate/>",
    "<RDSRecon channels='2' lineorder='out_in'>A</RDSRecon>",
    // These edit the input's own event, so they come last.
    "<EventUtilityNode rename='extra position' discard='button'>A</EventUtilityNode>",
    "<EventUtilityNode create='int orientation 1'>B</EventUtilityNode>",
};

/// Empties an event that has grown large. A node's output keeps every attribute name that it has ever seen, which
/// would slow a long run down.
class Sweeper : public ProcessingNode {
    void onEventGenerated(Event& event, Node&) override
    {
        // The observers come first, since they must still see the attributes that are cleared
        // below. An event of 16 attributes is kept, one of 17 is emptied.
        updateObservers(event);
        if (event.getSize() > 16)
            event.clearAttributes();
    }
};

/// A local TCP server that reads and forgets, for the sink that must have one.
class Drain {
public:
    // Binds to port 0, which makes the system choose a free port, and reads that port back with
    // getsockname(). The socket listens before the worker starts, so a client can connect before
    // the worker gets to accept it.
    Drain()
    {
        sockaddr_in address{AF_INET, 0, {htonl(INADDR_LOOPBACK)}, {}};
        socklen_t length = sizeof address;
        require(bind(listener.get(), reinterpret_cast<sockaddr*>(&address), length) == 0);
        require(getsockname(listener.get(), reinterpret_cast<sockaddr*>(&address), &length) == 0);
        require(listen(listener.get(), 1) == 0);
        port = ntohs(address.sin_port);

        worker.start([this] {
            if (worker.stopSignal().waitFor(listener.get(), POLLIN, Deadline::never()) != IoStatus::Done)
                return;
            const FileDescriptor client(accept(listener.get(), nullptr, nullptr));
            std::uint8_t buffer[4096];
            // Reads until the status is no longer Done. Without this the socket's buffers would
            // fill up and hold up the sender.
            while (readSome(client.get(), buffer, Deadline::never(), worker.stopSignal()).status == IoStatus::Done) {
            }
        });
    }

    unsigned port;

private:
    FileDescriptor listener{socket(AF_INET, SOCK_STREAM, 0)};
    Worker worker;
};

// Turns a table entry into XML inside a Sweeper. Each character outside a tag becomes a reference,
// so the text AB between two tags gives a reference to A and then one to B. Entries must have no
// spaces between tags, for a space would become a reference too.
std::string withInputs(std::string_view text)
{
    std::string graph;
    bool inTag = false;
    for (const char c : text) {
        // True from '<' up to the character before '>'. The '>' itself already counts as outside,
        // hence the second test below, which copies it unchanged.
        inTag = c == '<' || (inTag && c != '>');
        graph += !inTag && c != '>' ? formatText("<Ref USE='%c'/>", c) : std::string(1, c);
    }
    return "<Sweeper>" + graph + "</Sweeper>";
}

// Holds one whole graph with its context, server and inputs. It acts as a node factory itself, so
// that parsing leaves it pointers to the input nodes that send() later feeds.
class Graph : NodeFactory {
public:
    explicit Graph(bool fixedColumns)
    {
        addKTXModules(&context);
        addKTXCommonNodeFactory(&context);
        context.addFactory(*this);

        // An anonymous file in memory, opened by its path under /proc. It must stay open until the
        // configuration is parsed.
        const FileDescriptor file(memfd_create("graph", 0));
        const std::string path = formatText("/proc/self/fd/%d", file.get());
        // The temporary stream is destroyed at the end of this statement, which flushes the text
        // before it is parsed.
        std::ofstream(path) << configuration(fixedColumns);
        context.parseConfiguration(path);
        context.getModule("NetworkSinkConfig")->start();
    }

    void send(const Event& event, bool second)
    {
        // False picks A and true picks B, since inputs is filled in the order of the
        // configuration.
        SourceNode& input = *inputs[second];
        input.event = event;
        input.updateObservers(input.event);
        context.pushEvents();
        context.pullEvents();
        // Without a client the module would not ask for it.
        dynamic_cast<TCPSink&>(*context.getRootNode()->getChild(inputs.size())).takeMessage();
    }

private:
    std::string configuration(bool fixedColumns) const
    {
        std::string nodes;
        for (const std::string_view processor : processors)
            nodes += withInputs(processor);
        // All processors go into the Callback, the innermost of the nested sinks. The two inputs
        // must stay ahead of TCPSink, because send() fetches that sink from the root as child
        // number inputs.size(), which is 2.
        return formatText(R"(<Quorvane><configuration>
                <LogConfig/><FileConfig qv11Format='%s'/><ConsoleConfig interval='1'/>
            </configuration>
            <Input DEF='A'/><Input DEF='B'/>
            <TCPSink station='0' position='on' orientation='on' button='on' time='on'>
              <NetworkSink mode='unicast' port='0' number='0'>
                <ConsoleSink><FileSink file='/dev/null'><Callback>%s</Callback></FileSink></ConsoleSink>
              </NetworkSink>
            </TCPSink>
            <RDSSink number='0'>
              <DravikSink number='0' host='127.0.0.1' port='%u'><Ref USE='A'/><Ref USE='B'/></DravikSink>
            </RDSSink></Quorvane>)",
                          fixedColumns ? "true" : "false", nodes.c_str(), drain.port);
    }

    Node* createNode(const std::string& name, StringTable&) override
    {
        if (name == "Input")
            return inputs.emplace_back(new SourceNode);
        // This factory is asked last, so anything else is a mistake in the table.
        require(name == "Sweeper");
        return new Sweeper;
    }

    // Members are constructed in this order and destroyed in reverse. The server thus has its port
    // before the constructor body writes it into the configuration, and it outlives the context
    // whose sink is given that port.
    Drain drain;
    Context context{1};
    std::vector<SourceNode*> inputs;
};

} // namespace

/// Each line is a digit, whose low bits choose the input and the form of the recording, and an event's text.
void testOne(Bytes input)
{
    // Built at the first input and kept for later ones, so nodes can carry state from input to
    // input.
    static Graph graphs[] = {Graph(false), Graph(true)};
    Event event;
    for (std::string_view rest = asText(input); rest.size() > 1;) {
        // The search starts at 1, so the line holds at least its first character, even if that is
        // a newline. Without a further newline it is the whole rest.
        const std::string_view line = rest.substr(0, rest.find('\n', 1));
        rest.remove_prefix(std::min(line.size() + 1, rest.size()));
        // What remains of a faulty text is an event as well, and gets the fuzzer further.
        event.parseText(line.substr(1));
        // Bit 0 picks the input and bit 1 the graph: '0' sends to A and '1' to B in the first
        // graph, '2' and '3' do the same in the one with fixed columns.
        graphs[line[0] >> 1 & 1].send(event, line[0] & 1);
    }
}

} // namespace qv::fuzz
