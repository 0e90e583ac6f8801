/*
 * Builds the error texts by filling in placeholders and putting the scope in front, and recognises
 * by comparison which of them are worth another try.
 */
#include "ndi/NDIErrors.h"

#include <algorithm>

namespace qv::NDIErrors {
namespace {

struct DeviceError {
    std::string_view code;
    std::string_view text;
};

constexpr DeviceError deviceErrors[] = {{"04", m_strCRCError},
                                        {"08", m_strInvalidPort},
                                        {"0D", m_strNoToolPluggedIn},
                                        {"F1", m_strTooMuchInterference},
                                        {"24", m_strInvalidVolume}};

} // namespace

std::string fill(std::string_view text, std::initializer_list<std::string_view> values)
{
    constexpr std::size_t placeholderLength = 2;
    std::string filled;
    for (const std::string_view value : values) {
        // The digit after the percent sign is not read: values go in by position, so the text
        // needs a placeholder for each. A percent sign inside a value stays as it is, because only
        // the remaining text is searched.
        const std::size_t placeholder = text.find('%');
        filled.append(text.substr(0, placeholder)).append(value);
        text.remove_prefix(placeholder + placeholderLength);
    }
    return filled.append(text);
}

std::string scoped(std::string_view text, std::initializer_list<std::string_view> values)
{
    return std::string(m_strScope) + fill(text, values);
}

std::string ofDeviceCode(std::string_view code)
{
    const auto* known = std::ranges::find(deviceErrors, code, &DeviceError::code);
    // A code outside the table is quoted in a general text.
    return known != std::end(deviceErrors) ? scoped(known->text) : scoped(m_strErrorFromNDI, {code});
}

bool isTransient(std::string_view error)
{
    if (error.starts_with(m_strScope))
        error.remove_prefix(m_strScope.size());
    return error == m_strCRCError || error == m_strTooMuchInterference;
}

} // namespace qv::NDIErrors
