/*
 * Turns a parser exception into two lines on standard error and flushes them at once; a null file
 * name or message prints as empty text.
 */
#include "core/DOMTreeErrorReporter.h"

#include "core/Dom.h"

#include <xercesc/sax/SAXParseException.hpp>

#include <iostream>

void DOMTreeErrorReporter::report(const char* severity, const xercesc::SAXParseException& problem)
{
    ++count;
    std::cerr << severity << " at file \"" << qv::dom::narrow(problem.getSystemId()) << "\", line "
              << std::to_string(problem.getLineNumber()) << ", column " << std::to_string(problem.getColumnNumber())
              << "\n   Message: " << qv::dom::narrow(problem.getMessage()) << std::endl;
}
