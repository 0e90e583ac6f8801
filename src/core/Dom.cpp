/*
 * Converts text to and from the parser's XMLCh, ties program objects to DOM nodes, and holds
 * documents until the process ends.
 */
#include "core/Dom.h"

#include <xercesc/util/XMLString.hpp>

#include <mutex>
#include <vector>

namespace qv::dom {
namespace {

constexpr const XMLCh* userDataKey = u"node";

} // namespace

XmlText::XmlText(const std::string& text) : text(xercesc::XMLString::transcode(text.c_str())) {}

void XmlText::Release::operator()(XMLCh* text) const
{
    // The parser library allocated this text in transcode, so its own release has to free it.
    xercesc::XMLString::release(&text);
}

std::string narrow(const XMLCh* text)
{
    char* transcoded = text ? xercesc::XMLString::transcode(text) : nullptr;
    std::string result = transcoded ? transcoded : "";
    xercesc::XMLString::release(&transcoded);
    return result;
}

void* getUserData(const xercesc::DOMNode& node)
{
    return node.getUserData(userDataKey);
}

void setUserData(xercesc::DOMNode& node, void* data)
{
    // With a null handler the DOM reports neither cloning nor deletion of the node, and the data
    // is not freed with it.
    node.setUserData(userDataKey, data, nullptr);
}

const XMLCh* rootNamespace(const xercesc::DOMElement& element)
{
    return element.getOwnerDocument()->getDocumentElement()->getNamespaceURI();
}

void keepForever(xercesc::DOMDocument* document)
{
    static std::mutex mutex;
    // Allocated and not deleted, so that no destructor at exit takes the list away.
    static auto* const documents = new std::vector<xercesc::DOMDocument*>;
    const std::lock_guard lock(mutex);
    documents->push_back(document);
}

} // namespace qv::dom
