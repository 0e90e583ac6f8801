#pragma once

#include "core/DeviceModule.h"
#include "input/fob/FOBDecoder.h"
#include "input/fob/Flock.h"

namespace qv {

/// Its number is the bird. Of several sources for one bird, the one built last gets the readings.
class FOBSource final : public DeviceSource {
public:
    using DeviceSource::DeviceSource;
};

/// Reads a flock of magnetic sensors on one serial line or several, and sets it up again when its data stops.
class FOBModule final : public DeviceModule {
public:
    ~FOBModule() override { stopThread(); }

    /// Each child of the configuration element describes a bird. Without a master the module stays uninitialised.
    void init(StringTable& attributes, ConfigNode* localTree) override;
    Node* createNode(const std::string& name, StringTable& attributes) override;
    void start() override;
    void close() override;

private:
    void addBird(unsigned index, const StringTable& attributes);

    void run() override;
    /// Stores readings until the flock falls silent, a line keeps failing or the thread is to stop. Answers the number
    /// of passes over the lines.
    std::uint64_t readRecords();
    IoStatus readLine(int fd, FOBDecoder& decoder);
    void store(const FOBDecoder::Reading& reading);

    Flock flock{stopSignal()};
};

} // namespace qv
