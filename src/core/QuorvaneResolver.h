#pragma once

#include <xercesc/util/XMLEntityResolver.hpp>

namespace qv {

class Context;

/// Finds quorvane.dtd along the context's search path, and then in $QVROOT/data.
class QuorvaneResolver : public xercesc::XMLEntityResolver {
public:
    explicit QuorvaneResolver(Context* context) : context(context) {}

    /// Null leaves the entity to the parser.
    xercesc::InputSource* resolveEntity(xercesc::XMLResourceIdentifier* resource) override;

private:
    Context* context;
};

} // namespace qv
