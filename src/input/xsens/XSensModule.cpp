/*
 * Builds at most one source from a tracker that an exchangeable server creates, and passes the
 * start, push and close steps on to it. Until there is a source, those steps do nothing. The
 * default server fails every request, so createNode then logs the error and returns null.
 */
#include "input/xsens/XSensModule.h"

#include "tool/qv_ace_log.h"

namespace qv {
namespace {

constexpr int defaultPort = 1;

class AbsentServer final : public XSensServer {
public:
    std::unique_ptr<Tracker> createTracker(std::uint32_t& result) override
    {
        logError("XSensModule: the XSens MT COM server is not available on this platform\n");
        result = classNotRegistered;
        return nullptr;
    }

private:
    static constexpr std::uint32_t classNotRegistered = 0x80040154;
};

} // namespace

XSensModule::XSensModule() : XSensModule(std::make_unique<AbsentServer>()) {}

XSensModule::XSensModule(std::unique_ptr<XSensServer> server) : server(std::move(server)) {}

Node* XSensModule::createNode(const std::string& name, StringTable& attributes)
{
    if (name != "XSensSource")
        return nullptr;
    if (source) {
        logError("XSensModule: only one XSensSource can be built\n");
        return nullptr;
    }

    std::uint32_t result = 0;
    std::unique_ptr<XSensServer::Tracker> tracker = server->createTracker(result);
    // source stays empty after a failure, so a later node can try again.
    if (!tracker) {
        logError("XSensSource : Error %x in CoCreateInstance for MT object!\n", result);
        return nullptr;
    }
    const int port = attributes.getInt("comport").value_or(defaultPort);
    source = std::make_unique<XSensSource>(std::move(tracker), port);
    logInfo("XSensModule: Built XSensSource for comport %i\n", port);
    initialized = 1;
    // The module keeps ownership, so the returned pointer is good only as long as the module's
    // source.
    return source.get();
}

void XSensModule::start()
{
    if (source)
        source->start();
}

void XSensModule::pushEvent()
{
    if (source)
        source->push();
}

void XSensModule::close()
{
    if (source)
        source->close();
}

} // namespace qv
