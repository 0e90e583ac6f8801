/*
 * Serialises the document that owns the root node's element into a file, using Xerces-C's DOM
 * serialiser. FileTarget does not report a failed write when it happens; the C stream remembers
 * it, and write asks for the outcome once serialisation is over.
 */
#include "core/XMLWriter.h"

#include "core/Context.h"
#include "core/Dom.h"
#include "tool/qv_ace_log.h"

#include <xercesc/framework/XMLFormatter.hpp>
#include <xercesc/util/IOException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLUni.hpp>

#include <cstdio>

namespace qv {
namespace {

using namespace xercesc;

// Xerces-C's DOM objects are given back with release, not delete. The generic parameter lets one
// deleter serve the serialiser and its output.
struct Release {
    void operator()(auto* object) const { object->release(); }
};

/// In place of LocalFileFormatTarget, which swallows the errors that show only when the last bytes are flushed.
class FileTarget : public XMLFormatTarget {
public:
    explicit FileTarget(const char* fileName) : file(std::fopen(fileName, "wbe"))
    {
        // Throwing from the constructor means that the destructor does not run, so fclose never
        // gets a null file.
        if (!file)
            ThrowXML1(IOException, XMLExcepts::File_CouldNotOpenFile, fileName);
    }

    ~FileTarget() override { std::fclose(file); }

    void writeChars(const XMLByte* bytes, XMLSize_t count, XMLFormatter*) override
    {
        // The result can be ignored because a failure sets the stream's error flag, which
        // isComplete reads.
        std::fwrite(bytes, 1, count, file);
    }

    // The flush must come first: a small document may still sit in the buffer, and a full disk
    // would show only now.
    bool isComplete() { return std::fflush(file) == 0 && std::ferror(file) == 0; }

private:
    std::FILE* file;
};

bool serialize(const DOMDocument& document, XMLFormatTarget& target)
{
    DOMImplementation* implementation = DOMImplementationRegistry::getDOMImplementation(u"LS");
    const std::unique_ptr<DOMLSSerializer, Release> serializer(implementation->createLSSerializer());
    DOMConfiguration* settings = serializer->getDomConfig();
    // Setting an unsupported parameter throws, so each is asked about first and left out if
    // unavailable.
    for (const XMLCh* feature : {XMLUni::fgDOMWRTDiscardDefaultContent, XMLUni::fgDOMWRTFormatPrettyPrint})
        if (settings->canSetParameter(feature, true))
            settings->setParameter(feature, true);

    const std::unique_ptr<DOMLSOutput, Release> output(implementation->createLSOutput());
    output->setByteStream(&target);
    return serializer->write(&document, output.get());
}

void logException(const XMLCh* message)
{
    logError("qv:XMLWriter Exception message is: %s\n", dom::narrow(message).c_str());
}

} // namespace

void XMLWriter::write(const char* fileName)
{
    const Node* root = context.getRootNode();
    if (!root) {
        logError("qv:XMLWriter has no configuration to write to %s\n", fileName);
        return;
    }

    // Opening empties an existing file, so this comes after the check for a root node. It stands
    // outside the try block to let the open error reach the caller.
    FileTarget target(fileName);
    try {
        if (!serialize(*dom::asElement(root->element)->getOwnerDocument(), target) || !target.isComplete())
            logError("qv:XMLWriter could not write %s\n", fileName);
    } catch (const XMLException& error) {
        logException(error.getMessage());
    } catch (const DOMException& error) {
        logException(error.getMessage());
    } catch (...) {
        logError("qv:XMLWriter Unexpected Exception \n");
    }
}

} // namespace qv
