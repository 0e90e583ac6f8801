#include "common/file/File.h"

#include "core/io/StreamIo.h"
#include "tool/Format.h"
#include "tool/qv_ace_log.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cctype>
#include <utility>

namespace qv {

File::File(std::string path, modeFlags mode, bool append, bool loop, bool qv11Format)
    : name(std::move(path)), mode(mode), loop(loop), form(qv11Format ? RecordForm::fixedColumns : RecordForm::text)
{
    if (mode == FILE_OUT) {
        const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY | (append ? O_APPEND : O_TRUNC);
        output = FileDescriptor(open(name.c_str(), flags, DEFFILEMODE));
    } else {
        input.imbue(std::locale::classic());
        input.open(name, std::ios::binary);
    }
    if (!output.isOpen() && !input.is_open())
        reportError("open");
}

void File::write(const Event& event, int station)
{
    if (!output.isOpen() || !check.accepts(event, form.needed, "FileSink"))
        return;
    line.clear();
    form.append(line, event, station);
    if (writeAll(output.get(), asBytes(line), Deadline::never(), StopSignal::none()) != IoStatus::Done)
        reportError("write");
}

bool File::read(Event& event, int* station)
{
    if (!input.is_open())
        return false;
    int recorded = 0;
    if (!readRecord(event, recorded))
        return loop && reset();
    *station = recorded;
    return true;
}

bool File::readRecord(Event& event, int& station)
{
    if (progress == Progress::Malformed)
        return false;
    if (!findRecord()) {
        metEnd = true;
        return false;
    }

    recordStart = input.tellg();
    // A fixed-column record needs no line end, except in a file that is known to grow: there digits may follow.
    if (form.read(input, event, station) && !(input.eof() && metEnd)) {
        ++recordsRead;
        progress = input.eof() ? Progress::InLastNumber : Progress::BetweenRecords;
        return true;
    }

    progress = input.eof() && !input.bad() ? Progress::InRecord : Progress::Malformed;
    if (input.bad())
        reportError("read");
    else if (progress == Progress::InRecord && shortRecord.first())
        logError("qv:The recording %s ends within record %zu, which waits for its rest\n", name.c_str(),
                 recordsRead + 1);
    else if (progress == Progress::Malformed && fault.first())
        logError("qv:Record %zu of the recording %s is malformed; reading ends there\n", recordsRead + 1, name.c_str());
    return false;
}

/// Goes to the start of the next record; false if the file has nothing new. Even a record that was handed to the system
/// in one piece can reach a reader in two, so the end of a growing file may have been met anywhere.
bool File::findRecord()
{
    input.clear();
    if (progress != Progress::BetweenRecords) {
        if (progress == Progress::InLastNumber)
            while (std::isgraph(input.peek()))
                input.ignore();
        if (input.peek() == EOF)
            return false;
        if (std::exchange(progress, Progress::BetweenRecords) == Progress::InRecord)
            input.seekg(recordStart);
    }
    return std::istream::sentry(input) || input.bad();
}

bool File::reset()
{
    if (!input.is_open())
        return false;
    input.clear();
    input.seekg(0);
    recordsRead = 0;
    metEnd = false;
    progress = Progress::BetweenRecords;
    return true;
}

void File::reportError(const char* action)
{
    if (fault.first())
        logError("qv:Could not %s the recording %s: %s\n", action, name.c_str(), errorText(errno).c_str());
}

} // namespace qv
