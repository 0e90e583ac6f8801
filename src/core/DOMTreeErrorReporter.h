/*
 * Routes the parser's three severities into one report that counts even a warning and does not
 * rethrow the problem, so whoever runs the parse has to look at getErrorCount afterwards to learn
 * of a fault.
 */
#pragma once

#include <xercesc/sax/ErrorHandler.hpp>

/// Writes the XML parser's diagnostics to standard error and counts them.
class DOMTreeErrorReporter : public xercesc::ErrorHandler {
public:
    void warning(const xercesc::SAXParseException& problem) override { report("Warning", problem); }
    void error(const xercesc::SAXParseException& problem) override { report("Error", problem); }
    void fatalError(const xercesc::SAXParseException& problem) override { report("Fatal Error", problem); }
    void resetErrors() override { count = 0; }

    int getErrorCount() const { return count; }

private:
    void report(const char* severity, const xercesc::SAXParseException& problem);

    int count = 0;
};
