/*
 * Drives a context from start to close and turns whatever is thrown on the way into a printed line
 * and a false result.
 */
#include "MainLoop.h"

#include <exception>
#include <iostream>

namespace qv {

bool succeeds(const std::function<void()>& step)
{
    // Strings and plain texts do not derive from std::exception, so they need handlers of their
    // own to be printed.
    try {
        step();
        return true;
    } catch (const std::string& text) {
        std::cerr << text << std::endl;
    } catch (const char* text) {
        std::cerr << text << std::endl;
    } catch (const std::exception& error) {
        std::cerr << error.what() << std::endl;
    } catch (...) {
        std::cerr << "Unknown error." << std::endl;
    }
    return false;
}

bool runMainLoop(Context& context)
{
    bool closing = false;
    const bool ran = succeeds([&] {
        context.start();
        while (context.stop() == 0) {
            context.pushEvents();
            context.pullEvents();
        }
        // Set before the call, so that an error from close() itself does not lead to a second one
        // below.
        closing = true;
        context.close();
    });
    if (!ran && !closing)
        succeeds([&] { context.close(); });
    return ran;
}

} // namespace qv
