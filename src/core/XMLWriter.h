#pragma once

namespace qv {

class Context;

/// Saves a context's configuration document, with whatever the host has changed in the graph. Main thread only.
class XMLWriter {
public:
    /// The indentation is kept but does not affect the output.
    explicit XMLWriter(Context& context, unsigned indent = 2) : context(context), indent(indent) {}
    XMLWriter(const XMLWriter&) = default;
    virtual ~XMLWriter() = default;

    unsigned getIndent() const { return indent; }
    void setIndent(unsigned newIndent) { indent = newIndent; }

    /// Throws Xerces-C's IOException if the file cannot be opened; any later failure is logged.
    void write(const char* fileName);

private:
    Context& context;
    unsigned indent;
};

} // namespace qv
