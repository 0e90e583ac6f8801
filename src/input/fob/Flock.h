#pragma once

#include "input/SerialLine.h"

#include <map>
#include <string>

namespace qv {

/// A flock of magnetic sensors, the birds: its serial lines and the commands that set it up. One thread at a time.
class Flock {
public:
    /// In radians.
    using Angles = std::array<float, 3>;

    enum class Mode {
        Group, ///< only the master has a line, and reaches the others over the flock's bus
        Multi, ///< each bird has a line
    };
    enum class Hemisphere { Forward, Rear, Upper, Lower, Left, Right };

    static constexpr int noTransmitter = -1;

    struct Settings {
        Mode mode = Mode::Group;
        int master = 0;
        int transmitter = noTransmitter;
        /// The range of a position in inches.
        float scale = 0;
        Hemisphere hemisphere = Hemisphere::Forward;
        Angles referenceFrame{};
        bool xyzFrame = true;
    };

    struct Bird {
        SerialLine line;
        Angles angleAlign{};
    };

    /// Once the signal is raised, a set-up that is under way sends nothing more and ends at once.
    explicit Flock(const StopSignal& stop) : stop(stop) {}

    /// Opens the lines of the mode, or logs why not and leaves all closed. The master must be among the birds.
    [[nodiscard]] bool open();

    /// Resets the flock, sets it up and starts its stream, which takes several seconds. Answers 0, or the logged error
    /// code of the step that made it give up.
    int initFoB();

    /// Puts the flock to sleep and closes its lines, if they are open.
    void close();

    bool isGroup() const { return settings.mode == Mode::Group; }

    Settings settings;
    std::map<int, Bird> birds;

private:
    using Milliseconds = std::chrono::milliseconds;

    // Those that answer a number answer the master's error code, 0 for none.
    int resetBirds();
    int setGroupMode(bool on);
    int autoConfigure();
    int setReportMode();
    void setHemisphere();
    void setScale();
    void setAngleAlign();
    void setReferenceFrame();
    void setXYZFrame();
    int setNextTransmitter();
    void startStreamMode();
    int queryErrorCode();

    void pulseRts(SerialLine& line);
    void tellMaster(std::string_view command, Milliseconds settling);
    void tellBird(int number, std::string_view command);
    void tellEachBird(std::string_view command, Milliseconds multiModeSettling);
    void send(SerialLine& line, std::string_view bytes);
    void closeLines();

    SerialLine& masterLine() { return birds.at(settings.master).line; }

    const StopSignal& stop;
};

} // namespace qv
