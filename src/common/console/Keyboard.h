#pragma once

#include "core/Mutex.h"
#include "core/Worker.h"

#include <atomic>
#include <string>
#include <vector>

namespace qv {

/// The keys of the terminal on standard input. A thread waits for them, so that the main loop can ask in every cycle
/// without a system call. Without a terminal there are no keys. Main thread only.
class Keyboard {
public:
    ~Keyboard() { close(); }

    /// Takes the terminal.
    void open();
    /// Gives it back as it was.
    void close();

    bool hasKeys() const { return waiting.load(std::memory_order_relaxed); }
    /// The codes of the keys pressed since the last call.
    std::vector<int> takeKeys();

    /// Prints each question and waits for one word, with echo. Answers nothing if the input ends before the last.
    std::vector<std::string> ask(std::initializer_list<std::string_view> questions);

private:
    void listen();
    void run();
    void store(const std::vector<int>& pressed);

    Mutex mutex;
    /// Under the mutex.
    std::vector<int> keys;
    std::atomic<bool> waiting{false};
    Worker worker;
};

} // namespace qv
