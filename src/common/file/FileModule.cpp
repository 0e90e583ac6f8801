#include "common/file/FileModule.h"

#include "common/file/FileSink.h"
#include "core/Context.h"
#include "core/OSUtils.h"
#include "tool/qv_ace_log.h"

#include <filesystem>

namespace qv {
namespace {

bool isSameFile(const std::string& one, const std::string& other)
{
    std::error_code ignored;
    return one == other || std::filesystem::equivalent(one, other, ignored);
}

} // namespace

void FileModule::init(StringTable& attributes, ConfigNode* localTree)
{
    earliest = OSUtils::currentTime();
    Module::init(attributes, localTree);
    append = attributes.get("append") == "true";
    loop = attributes.get("loop") == "true";
    qv11Format = attributes.get("qv11Format") == "true";
    realtime = attributes.get("realtime") == "true";
    if (attributes.containsKey("interval")) {
        interval = attributes.getDouble("interval").value_or(0) * 1000;
        lastPass = OSUtils::currentTime();
    }
}

Node* FileModule::createNode(const std::string& name, StringTable& attributes)
{
    if (name == "FileSink")
        return createSink(attributes);
    if (name == "FileSource")
        return createSource(attributes);
    return nullptr;
}

Node* FileModule::createSink(const StringTable& attributes)
{
    const std::string& path = attributes.get("file");
    const int station = attributes.getInt("station").value_or(0);
    const Recording* recording = openRecording(path, File::FILE_OUT);
    if (!recording)
        return nullptr;
    logError("qv:Built FileSink node writing into %s with station %d station\n", path.c_str(), station);
    return new FileSink(recording->file, station);
}

Node* FileModule::createSource(const StringTable& attributes)
{
    std::string path;
    if (!context->findFile(attributes.get("file"), path)) {
        logError("qv:FileModule could not find file %s for FileSource!\n", attributes.get("file").c_str());
        return nullptr;
    }
    const int station = attributes.getInt("station").value_or(0);
    const bool localtime = attributes.get("localtime") == "true";
    Recording* recording = openRecording(path, File::FILE_IN);
    if (!recording)
        return nullptr;
    if (std::ranges::count(recording->sources, station, &FileSource::station) > 0) {
        logError("qv:Already another FileSource node for station %d\n", station);
        return nullptr;
    }

    auto* source = new FileSource(station, localtime);
    recording->sources.push_back(source);
    sources.push_back(source);
    logError("qv:Built FileSource node reading from %s with station %d and localtime %s\n", path.c_str(), station,
             localtime ? "'true'" : "'false'");
    if (realtime)
        earliest = std::min(earliest, source->preload(*recording->file));
    return source;
}

/// The one entry of that file; null, and logged, if it is open in the other direction.
FileModule::Recording* FileModule::openRecording(const std::string& path, File::modeFlags mode)
{
    for (auto& [knownPath, recording] : recordings) {
        if (!isSameFile(path, knownPath))
            continue;
        if (recording.file->mode == mode)
            return &recording;
        logError("qv:FileModule already has the file %s open for %s\n", path.c_str(),
                 mode == File::FILE_OUT ? "reading" : "writing");
        return nullptr;
    }

    // The module rewinds by itself, since a looping file does not say which read was the one without a record.
    constexpr bool fileLoops = false;
    Recording& recording = recordings[path];
    recording.file = std::make_shared<File>(path, mode, append, fileLoops, qv11Format);
    return &recording;
}

void FileModule::pushEvent()
{
    if (!hasWork())
        return;
    const double now = OSUtils::currentTime();
    if (interval && now - lastPass < *interval)
        return;
    lastPass = now;

    if (realtime)
        replayTimeLine(now);
    else
        for (auto& [path, recording] : recordings)
            replayRecord(recording, now);
}

bool FileModule::hasWork() const
{
    return realtime && !loop ? !std::ranges::all_of(sources, &FileSource::isExhausted) : !sources.empty();
}

void FileModule::replayRecord(Recording& recording, double now)
{
    int station = 0;
    if (recording.file->read(record, &station)) {
        const auto source = std::ranges::find(recording.sources, station, &FileSource::station);
        if (source != recording.sources.end())
            (*source)->emit(record, now);
    } else if (loop) {
        recording.file->reset();
    }
}

void FileModule::replayTimeLine(double now)
{
    // Both loops go by index, because a callback in the graph may create a source.
    if (std::ranges::all_of(sources, &FileSource::isExhausted)) {
        for (std::size_t i = 0; i < sources.size(); ++i)
            sources[i]->restart();
        replayStart = 0;
        return;
    }
    for (std::size_t i = 0; i < sources.size(); ++i) {
        FileSource& source = *sources[i];
        if (source.isExhausted() || source.nextTime() - earliest > now - replayStart)
            continue;
        if (replayStart == 0)
            replayStart = now;
        source.emitNext(now);
    }
}

void FileModule::close()
{
    sources.clear();
    recordings.clear();
}

} // namespace qv
