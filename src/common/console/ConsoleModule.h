#pragma once

#include "common/console/ConsoleSink.h"
#include "common/console/ConsoleSource.h"
#include "common/console/KeyBindings.h"
#include "common/console/Keyboard.h"
#include "core/Module.h"
#include "core/NodeFactory.h"

namespace qv {

/// A test station and monitor on the terminal: keys steer the "ConsoleSource" nodes, and the screen shows the last
/// event of each "ConsoleSink". It has the terminal from `start` to `close`. A prompt holds the main loop up.
class ConsoleModule : public Module, public NodeFactory {
public:
    enum DIRECTION { POSITIVE = 0, NEGATIVE = 1 };

    void init(StringTable& attributes, ConfigNode* localTree) override;
    Node* createNode(const std::string& name, StringTable& attributes) override;
    void start() override;
    void close() override { keyboard.close(); }

    /// Acts on the keys pressed, and emits the sources that have changed.
    void pushEvent() override;
    /// On every interval-th call, redraws if there is something new, and runs a prompt that is pending.
    void pullEvent() override;
    /// 1 after the quit key.
    int stop() override { return quit; }

protected:
    // Each acts on all sources of the station.
    void movePos(int station, float x, float y, float z);
    void rotate(int station, const std::array<float, 4>& quaternion);
    void setButton(int station, int button);
    void reset(int station);
    void nextAttr(int station);
    void addAttr(int station, const std::string& type, const std::string& name, const std::string& value);
    void delAttr(int station, const std::string& name);
    void changeAttr(int station, DIRECTION direction);
    void changeAttrToValue(int station, const std::string& value);

    /// -1 clears the whole screen.
    void clearLastLines(int count);

private:
    Node* createSource(const StringTable& attributes);
    std::vector<ConsoleSource*> sourcesOf(int station) const;

    void perform(ConsoleFunction function);
    void performSingle(ConsoleFunction function);
    void scaleStep(float& step, float factor);

    void redraw();
    void runPrompt();
    std::vector<std::string> ask(const std::string& title, std::initializer_list<std::string_view> questions);

    std::vector<ConsoleSink*> sinks;
    std::vector<ConsoleSource*> sources;

    KeyBindings bindings;
    std::string headerLine;
    int interval = 10;
    // Both off until `init`.
    bool keysOn = false;
    bool displayOn = false;

    int cycle = 0;
    int currentStation = 0;
    float positionStep = 0.1f;
    /// Radians.
    float rotationStep = 0.1f;
    /// The name that the attribute keys act on; empty for none.
    std::string selectedAttribute;
    bool quit = false;

    // Reasons to redraw.
    bool statusChanged = false;
    bool selectionChanged = false;
    bool addPending = false;
    bool deletePending = false;
    bool changePending = false;

    Keyboard keyboard;
};

} // namespace qv
