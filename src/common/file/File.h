#pragma once

#include "common/file/RecordForm.h"
#include "core/EventCheck.h"
#include "core/io/FileDescriptor.h"

#include <fstream>

namespace qv {

/// One open recording, for writing or for reading. A file that cannot be opened reads as empty and takes no records.
/// The first fault of a file is logged with its name. One thread at a time.
class File {
public:
    enum modeFlags { FILE_OUT = 0, FILE_IN = 1 };

    /// An output file is emptied unless `append` is set. `qv11Format` selects the fixed-column form.
    File(std::string name, modeFlags mode, bool append, bool loop, bool qv11Format);

    /// Hands one record to the system at once. Does nothing for an input file.
    void write(const Event& event, int station);

    /// Reads the next record. At the end, also within a record, the answer is false until the file grows, and after a
    /// malformed record until `reset`. A looping file instead rewinds and answers true, without a record and without
    /// touching the station.
    bool read(Event& event, int* station);

    /// Rewinds; false unless the file is open for input.
    bool reset();

    const std::string name;
    const modeFlags mode;

private:
    /// Where the last read stopped. Only with InLastNumber has a record that met the end been delivered.
    enum class Progress { BetweenRecords, InRecord, InLastNumber, Malformed };

    bool readRecord(Event& event, int& station);
    bool findRecord();
    void reportError(const char* action);

    const bool loop;
    const RecordForm& form;
    ReportOnce fault;

    FileDescriptor output;
    std::string line;
    EventCheck check;

    std::ifstream input;
    std::size_t recordsRead = 0;
    std::streampos recordStart;
    Progress progress = Progress::BetweenRecords;
    bool metEnd = false;
    ReportOnce shortRecord;
};

} // namespace qv
