#include "common/CommonNodeFactory.h"

#include "common/EventUtilityNode.h"
#include "common/button/ButtonFilterNode.h"
#include "common/button/ButtonOpNode.h"
#include "common/combine/MergeNode.h"
#include "common/combine/TriangulateOrientationNode.h"
#include "common/gate/ConfidenceFilterNode.h"
#include "common/gate/ConfidenceSelectNode.h"
#include "common/gate/PositionFilterNode.h"
#include "common/gate/RangeFilterNode.h"
#include "common/gate/SelectionNode.h"
#include "common/gate/ThresholdFilterNode.h"
#include "common/gate/TimeGateNode.h"
#include "common/geodesy/EllipsoidTransformNode.h"
#include "common/geodesy/GKTransformNode.h"
#include "common/smoothing/EventQueueNode.h"
#include "common/smoothing/FilterNode.h"
#include "common/transform/DynamicTransformation.h"
#include "common/transform/InvertTransformation.h"
#include "common/transform/MatrixTransformation.h"
#include "common/transform/ParameterText.h"
#include "common/transform/VirtualTransformation.h"
#include "core/NodePort.h"
#include "tool/qv_ace_log.h"

#include <algorithm>
#include <limits>
#include <numbers>

namespace qv {
namespace {

/// The attributes that a static or virtual transformation reads, as bits of a set.
enum Parameter : unsigned { Translation = 1, Scale = 2, Rotation = 4 };

/// `changed` is the part of the pose that the node acts on.
template <class T, Event::Standard changed, unsigned parameters>
Node* makeFixed(const StringTable& attributes)
{
    float translation[3] = {0, 0, 0};
    float scale[3] = {1, 1, 1};
    float rotation[4] = {0, 0, 0, 1};
    if ((parameters & Translation) && !parseFloatTriple(attributes.get("translation"), translation))
        logError("qv:Error parsing translation !\n");
    if ((parameters & Scale) && !parseFloatTriple(attributes.get("scale"), scale))
        logError("qv:Error parsing scale !\n");
    if ((parameters & Rotation) &&
        !parseRotationSpec(attributes.get("rotation"), attributes.get("rotationtype"), rotation))
        logError("qv:Error parsing rotation !\n");
    return new T(translation, scale, rotation, (changed & Event::Position) != 0, (changed & Event::Orientation) != 0);
}

template <Event::Standard changed>
Node* makeDynamic(const StringTable& attributes)
{
    return new DynamicTransformation(attributes.get("baseevent") == "true", (changed & Event::Position) != 0,
                                     (changed & Event::Orientation) != 0);
}

template <class T>
Node* makePlain(const StringTable&)
{
    return new T;
}

Node* makeMatrix(const StringTable& attributes)
{
    float values[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
    attributes.get("matrix", values, 12);
    return new MatrixTransformation(values);
}

double numberOrZero(const StringTable& attributes, std::string_view key)
{
    return attributes.getDouble(key).value_or(0);
}

/// Without "b" the ellipsoid is a sphere.
double minorAxis(const StringTable& attributes)
{
    return numberOrZero(attributes, attributes.containsKey("b") ? "b" : "a");
}

Node* makeEllipsoid(const StringTable& attributes)
{
    using T = EllipsoidTransformNode;
    return new T(numberOrZero(attributes, "a"), minorAxis(attributes),
                 attributes.get("mode") == "toEllipsoid" ? T::ToEllipsoid : T::ToCartesian);
}

Node* makeGrid(const StringTable& attributes)
{
    const auto number = [&](std::string_view key) { return numberOrZero(attributes, key); };
    const auto mode = attributes.get("mode") == "to" ? GKTransformNode::ToGrid : GKTransformNode::FromGrid;
    return new GKTransformNode(number("a"), minorAxis(attributes), number("meridian"), number("alpha"), number("beta"),
                               number("gamma"), number("delta"), mode);
}

Node* makeQueue(const StringTable& attributes)
{
    return new EventQueueNode(attributes.getInt("length").value_or(1));
}

Node* makeFilter(const StringTable& attributes)
{
    std::vector<float> weights;
    TextScanner scanner(attributes.get("weight"));
    while (const std::optional<float> weight = scanner.readFloat())
        weights.push_back(*weight);
    logInfo("qv:FilterNode with %d weights\n", static_cast<int>(weights.size()));

    const std::string& type = attributes.get("type");
    return new FilterNode(std::move(weights), type == "position"      ? FilterNode::PositionOnly
                                              : type == "orientation" ? FilterNode::OrientationOnly
                                                                      : FilterNode::PositionAndOrientation);
}

Node* makeMerge(const StringTable& attributes)
{
    const std::string& word = attributes.get("confidenceCalculation");
    const auto calculation = word == "max"        ? MergeNode::Maximum
                             : word == "multiply" ? MergeNode::Product
                                                  : MergeNode::Minimum;
    return new MergeNode(attributes.getFloat("agingFactor").value_or(1), calculation);
}

Node* makeSelection(const StringTable& attributes)
{
    return new SelectionNode(attributes.getDouble("timeout").value_or(SelectionNode::defaultTimeout));
}

Node* makeConfidenceFilter(const StringTable& attributes)
{
    using T = ConfidenceFilterNode;
    return new T(attributes.getFloat("treshhold").value_or(T::defaultThreshold),
                 attributes.get("type") == "low" ? T::Low : T::High);
}

Node* makeConfidenceSelect(const StringTable& attributes)
{
    using T = ConfidenceSelectNode;
    return new T(attributes.getDouble("timeout").value_or(T::defaultTimeout),
                 attributes.get("type") == "low" ? T::Low : T::High);
}

Node* makeThresholdFilter(const StringTable& attributes)
{
    constexpr float largest = std::numeric_limits<float>::max();
    constexpr float pi = std::numbers::pi_v<float>;

    const float positionMin = std::max(attributes.getFloat("positionmin").value_or(0), 0.0f);
    const float positionMax = std::min(attributes.getFloat("positionmax").value_or(largest), largest);
    const float rotationMin = std::max(attributes.getFloat("rotationmin").value_or(0), 0.0f);
    const float rotationMax = std::max(attributes.getFloat("rotationmax").value_or(pi), rotationMin);
    return new ThresholdFilterNode(positionMin, std::max(positionMax, positionMin), rotationMin,
                                   std::min(rotationMax, pi));
}

Node* makeRangeFilter(const StringTable& attributes)
{
    constexpr float largestWithFiniteSquare = 1.8446743e19f;
    return new RangeFilterNode(attributes.getFloat("min").value_or(0),
                               attributes.getFloat("max").value_or(largestWithFiniteSquare));
}

Node* makePositionFilter(const StringTable& attributes)
{
    const auto minimum = attributes.getFloats<3>("min").value_or(std::array{-1.0f, -1.0f, -1.0f});
    const auto maximum = attributes.getFloats<3>("max").value_or(std::array{1.0f, 1.0f, 1.0f});
    return new PositionFilterNode(minimum.data(), maximum.data());
}

Node* makeTimeGate(const StringTable& attributes)
{
    return new TimeGateNode(numberOrZero(attributes, "timeframe"),
                            attributes.get("mode") == "pass" ? TimeGateNode::Pass : TimeGateNode::Block);
}

Node* makeButtonFilter(const StringTable& attributes)
{
    return new ButtonFilterNode(attributes.get("buttonmask"), attributes.get("buttonmap"), attributes.get("invert"),
                                attributes.get("validtrans"), attributes.get("radiobuttons"),
                                attributes.get("setbuttononvalidtrans"));
}

Node* makeButtonOp(const StringTable& attributes)
{
    return new ButtonOpNode(attributes.get("op") == "OR" ? ButtonOpNode::Or : ButtonOpNode::And);
}

/// Splits at the first N - 1 blanks; none if there are fewer.
template <std::size_t N>
std::optional<std::array<std::string, N>> splitAtBlanks(std::string_view text)
{
    std::array<std::string, N> fields;
    for (std::size_t i = 0; i + 1 < N; ++i) {
        const std::size_t blank = text.find(' ');
        if (blank == std::string_view::npos)
            return std::nullopt;
        fields[i] = text.substr(0, blank);
        text.remove_prefix(blank + 1);
    }
    fields.back() = text;
    return fields;
}

Node* makeEventUtility(const StringTable& attributes)
{
    auto* node = new EventUtilityNode;
    if (const auto names = splitAtBlanks<2>(attributes.get("rename")))
        node->setRename((*names)[0], (*names)[1]);
    else if (!attributes.get("rename").empty())
        logError("qv:Error parsing names for renaming in EventUtilityNode!\n");

    if (const auto fields = splitAtBlanks<3>(attributes.get("create")))
        node->setCreate((*fields)[0], (*fields)[1], (*fields)[2]);
    else if (!attributes.get("create").empty())
        logError("qv:Error parsing serialized event for creation in EventUtilityNode!\n");

    node->setDiscard(attributes.get("discard"));
    return node;
}

using Maker = Node* (*)(const StringTable& attributes);

struct Element {
    std::string_view name;
    Maker make;
};

/// A prefix only tells the reader of a configuration which kind of input is meant.
constexpr std::string_view transformationPrefixes[] = {"Event", "Queue", "Time"};

constexpr Element transformations[] = {
    {"Transform", makeFixed<StaticTransformation, Event::Pose, Translation | Scale | Rotation>},
    {"PositionTransform", makeFixed<StaticTransformation, Event::Position, Translation | Scale | Rotation>},
    {"OrientationTransform", makeFixed<StaticTransformation, Event::Orientation, Rotation>},
    {"VirtualTransform", makeFixed<VirtualTransformation, Event::Pose, Translation | Rotation>},
    {"VirtualPositionTransform", makeFixed<VirtualTransformation, Event::Position, Translation>},
    {"VirtualOrientationTransform", makeFixed<VirtualTransformation, Event::Orientation, Rotation>},
    {"DynamicTransform", makeDynamic<Event::Pose>},
    {"DynamicPositionTransform", makeDynamic<Event::Position>},
    {"DynamicOrientationTransform", makeDynamic<Event::Orientation>},
    {"InvertTransform", makePlain<InvertTransformation>},
    {"MatrixTransform", makeMatrix},
    {"EllipsoidTransform", makeEllipsoid},
    {"GKTransform", makeGrid},
};

constexpr Element otherNodes[] = {
    {"EventQueue", makeQueue},
    {"Filter", makeFilter},
    {"Merge", makeMerge},
    {"TriangulateOrientation", makePlain<TriangulateOrientationNode>},
    {"Selection", makeSelection},
    {"ConfidenceFilter", makeConfidenceFilter},
    {"ConfidenceSelect", makeConfidenceSelect},
    {"ThresholdFilter", makeThresholdFilter},
    {"RangeFilter", makeRangeFilter},
    {"PositionFilterNode", makePositionFilter},
    {"TimeGate", makeTimeGate},
    {"ButtonFilter", makeButtonFilter},
    {"ButtonOp", makeButtonOp},
    {"EventUtilityNode", makeEventUtility},
};

constexpr std::string_view portNames[] = {
    "MergeAttribute", "MergeTime", "MergeTrigger", "MergeDefault", "TransformBase", "Select", "Arg1", "Arg2", "Gate",
};

Maker lookUp(std::span<const Element> table, std::string_view name)
{
    const auto found = std::ranges::find(table, name, &Element::name);
    return found == table.end() ? nullptr : found->make;
}

Maker findMaker(std::string_view name)
{
    if (const Maker make = lookUp(otherNodes, name))
        return make;
    for (const std::string_view prefix : transformationPrefixes)
        if (name.starts_with(prefix))
            return lookUp(transformations, name.substr(prefix.size()));
    return nullptr;
}

} // namespace

Node* CommonNodeFactory::createNode(const std::string& name, StringTable& attributes)
{
    if (std::ranges::find(portNames, name) != std::end(portNames)) {
        logInfo("qv:Build NodePort %s.\n", name.c_str());
        return new NodePort;
    }
    const Maker make = findMaker(name);
    if (!make)
        return nullptr;
    Node* node = make(attributes);
    logInfo("qv:Build %s node.\n", name.c_str());
    return node;
}

} // namespace qv
