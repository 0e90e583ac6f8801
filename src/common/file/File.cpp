#include "common/file/File.h"

#include "core/io/StreamIo.h"
#include "tool/Format.h"
#include "tool/qv_ace_log.h"

#include <fcntl.h>
#include <sys/stat.h>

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
    if (malformed)
        return false;
    input.clear();
    const bool atEnd = !std::istream::sentry(input) && !input.bad();
    if (atEnd)
        return false;

    ++recordsRead;
    malformed = !form.read(input, event, station);
    if (input.bad())
        reportError("read");
    else if (malformed && fault.first())
        logError("qv:Record %zu of the recording %s is malformed; reading ends there\n", recordsRead, name.c_str());
    return !malformed;
}

bool File::reset()
{
    if (!input.is_open())
        return false;
    input.clear();
    input.seekg(0);
    recordsRead = 0;
    malformed = false;
    return true;
}

void File::reportError(const char* action)
{
    if (fault.first())
        logError("qv:Could not %s the recording %s: %s\n", action, name.c_str(), errorText(errno).c_str());
}

} // namespace qv
