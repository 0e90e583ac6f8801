#pragma once

#include <xercesc/dom/DOM.hpp>

#include <memory>
#include <string>

/// What the core needs of Xerces-C. Not for host programs.
namespace qv::dom {

/// A text in the parser library's encoding.
class XmlText {
public:
    explicit XmlText(const std::string& text);

    const XMLCh* get() const { return text.get(); }

private:
    struct Release {
        void operator()(XMLCh* text) const;
    };
    std::unique_ptr<XMLCh, Release> text;
};

/// The empty text for null.
std::string narrow(const XMLCh* text);

inline xercesc::DOMElement* asElement(void* element)
{
    return static_cast<xercesc::DOMElement*>(element);
}

/// The user data "node": a Node on an element, the Context on a document.
void* getUserData(const xercesc::DOMNode& node);
void setUserData(xercesc::DOMNode& node, void* data);

/// The namespace of the root element of the element's document; null for none.
const XMLCh* rootNamespace(const xercesc::DOMElement& element);

/// Keeps the document, and with it the nodes on its elements, reachable until the process ends.
void keepForever(xercesc::DOMDocument* document);

} // namespace qv::dom
