#include "common/console/Keyboard.h"

#include "common/console/KeyDecoder.h"
#include "common/console/Terminal.h"
#include "core/TextScanner.h"
#include "core/io/StreamIo.h"
#include "tool/Format.h"

#include <csignal>
#include <mutex>

namespace qv {
namespace {

/// How long the rest of an escape sequence may take.
constexpr std::chrono::milliseconds sequenceTimeout{50};
/// How often the mode is checked: a shell resets it while the process is stopped or in the background.
constexpr std::chrono::milliseconds modeCheckPeriod{500};

constexpr std::size_t longestWord = 255;
/// The most that the terminal driver holds.
constexpr std::size_t longestLine = 4096;

/// Makes this thread's reads fail in the background, where they would otherwise stop the whole process.
void blockTerminalInputSignal()
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTTIN);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

/// The words of the lines that are typed.
class WordReader {
public:
    /// Empty at the end of the input.
    std::string next()
    {
        std::string_view word = line.readWord();
        // A word left over from an earlier line is shown as if it had been typed now.
        if (!word.empty())
            printText(std::string(word) + '\n');
        while (word.empty() && readLine())
            word = line.readWord();
        return std::string(word.substr(0, longestWord));
    }

private:
    bool readLine()
    {
        const ReadResult result = readSome(STDIN_FILENO, buffer, Deadline::never(), StopSignal::none());
        line = TextScanner(asText(result.bytes));
        return result.status == IoStatus::Done;
    }

    std::array<std::uint8_t, longestLine> buffer{};
    TextScanner line{""};
};

} // namespace

void Keyboard::open()
{
    if (!worker.isStarted() && terminal::isOnInput())
        listen();
}

void Keyboard::close()
{
    if (!worker.isStarted())
        return;
    worker.stop();
    terminal::restore();
}

std::vector<int> Keyboard::takeKeys()
{
    const std::lock_guard lock(mutex);
    waiting = false;
    return std::exchange(keys, {});
}

std::vector<std::string> Keyboard::ask(std::initializer_list<std::string_view> questions)
{
    if (!worker.isStarted())
        return {};
    worker.stop();
    terminal::setMode(terminal::Mode::Line);

    WordReader reader;
    std::vector<std::string> words;
    for (const std::string_view question : questions) {
        printText(question);
        if (words.emplace_back(reader.next()).empty()) {
            words.clear();
            break;
        }
    }
    listen();
    return words;
}

void Keyboard::listen()
{
    terminal::setMode(terminal::Mode::Keys);
    worker.start([this] { run(); });
}

void Keyboard::run()
{
    blockTerminalInputSignal();
    const StopSignal& stop = worker.stopSignal();
    KeyDecoder decoder;
    std::uint8_t buffer[256];
    while (!stop.isRaised()) {
        const Deadline deadline = decoder.isInSequence() ? sequenceTimeout : modeCheckPeriod;
        const auto [status, bytes] = readSome(STDIN_FILENO, buffer, deadline, stop);

        std::vector<int> pressed;
        for (const char byte : asText(bytes))
            decoder.feed(byte, pressed);
        // After a hang-up, or in the background, a read fails at once and every time.
        if (status != IoStatus::Done && stop.pause(deadline)) {
            decoder.flush(pressed);
            terminal::setMode(terminal::Mode::Keys);
        }
        store(pressed);
    }
}

void Keyboard::store(const std::vector<int>& pressed)
{
    const std::lock_guard lock(mutex);
    keys.insert(keys.end(), pressed.begin(), pressed.end());
    waiting = !keys.empty();
}

} // namespace qv
