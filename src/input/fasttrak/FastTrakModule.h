#pragma once

#include "core/DeviceModule.h"
#include "input/SerialLine.h"
#include "input/fasttrak/FastTrakDecoder.h"

namespace qv {

/// Its number is the station, from 0. Events carry the time at which they enter the graph.
class FastTrakSource final : public DeviceSource {
public:
    using DeviceSource::DeviceSource;

private:
    void emit() override
    {
        event.timeStamp();
        DeviceSource::emit();
    }
};

/// Drives a FASTRAK or ISOTRAK magnetic tracker on a serial line, and sets it up again after silence or junk.
class FastTrakModule final : public DeviceModule {
public:
    ~FastTrakModule() override { stopThread(); }

    /// Ends the process with status -1 unless "stations" and "type" are valid.
    void init(StringTable& attributes, ConfigNode* localTree) override;
    Node* createNode(const std::string& name, StringTable& attributes) override;
    void start() override;
    void close() override;

private:
    void run() override;

    /// 0, or -1 if the tracker does not answer.
    int initFastTrak();
    bool ping();
    void configureStation(int number);
    void discardInput();

    /// Stores readings for as long as they come, and answers what went wrong then.
    const char* readRecords();
    void setButtonIT(int station, unsigned short button);
    void storePose(const FastTrakDecoder::Reading& reading);

    bool isFastrak() const { return trackerType == FastTrakDecoder::Kind::Fastrak; }

    SerialLine line;
    int stations = 0;
    FastTrakDecoder::Kind trackerType = FastTrakDecoder::Kind::Fastrak;
    std::string hemisphere;
    std::string referenceFrame;
    std::string initString;
};

} // namespace qv
