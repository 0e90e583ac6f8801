#include "tool/Format.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <system_error>

namespace qv {

locale_t cLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
    return locale;
}

std::string formatTextList(const char* format, va_list arguments)
{
    char* text = nullptr;
    const locale_t hostLocale = uselocale(cLocale());
    const int length = vasprintf(&text, format, arguments);
    uselocale(hostLocale);
    if (length < 0)
        return {};
    const std::unique_ptr<char, decltype(&std::free)> owner(text, &std::free);
    return {text, static_cast<std::size_t>(length)};
}

std::string formatText(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::string text = formatTextList(format, arguments);
    va_end(arguments);
    return text;
}

void printText(std::string_view text)
{
    if (!text.empty())
        std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

void print(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    printText(formatTextList(format, arguments));
    va_end(arguments);
}

std::string errorText(int error)
{
    return std::generic_category().message(error);
}

} // namespace qv
