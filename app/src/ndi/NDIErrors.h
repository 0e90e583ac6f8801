#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

/// The texts that the NDI command layer throws, each as a std::string.
namespace qv::NDIErrors {

inline constexpr std::string_view m_strScope = "NDICommands: ";

inline constexpr std::string_view m_strCantInitializeNDI = "Unable to initialize the Aurora/Polaris.";
inline constexpr std::string_view m_strUnexpectedReply =
    "Unexpected reply received from the Aurora/Polaris: command = '%1', params = '%2', reply = '%3'.";
inline constexpr std::string_view m_strMalformedReply = "Malformed reply received from the Aurora/Polaris: '%1'.";
inline constexpr std::string_view m_strCRCError = "CRC error while communicating with the Aurora/Polaris.";
inline constexpr std::string_view m_strInvalidPort = "Invalid port specified.";
inline constexpr std::string_view m_strNoToolPluggedIn = "No tool plugged into the specified port.";
inline constexpr std::string_view m_strTooMuchInterference = "Too much magnetic/IR interference in the vicinity.";
inline constexpr std::string_view m_strInvalidVolume = "Attempt to select invalid Aurora/Polaris volume.";
inline constexpr std::string_view m_strErrorFromNDI = "Received error code '%1' from the Aurora/Polaris.";
inline constexpr std::string_view m_strBadProcessorStatus =
    "One or more Aurora/Polaris processors failed the status check: code = '%1'.";
inline constexpr std::string_view m_strSynchronizationError =
    "Internal Aurora/Polaris synchronization error. Reset required.";
inline constexpr std::string_view m_strTimeout = "Command timed out.";
inline constexpr std::string_view m_strInvalidBaudRate = "Invalid baud rate '%1'.";
inline constexpr std::string_view m_strInvalidDataBits = "Invalid data bits '%1'.";
inline constexpr std::string_view m_strInvalidParity = "Invalid parity '%1'.";
inline constexpr std::string_view m_strInvalidStopBits = "Invalid stop bits '%1'.";

/// The text with the values in place of %1, %2 and so on, which it holds in that order.
std::string fill(std::string_view text, std::initializer_list<std::string_view> values);

/// The same after the command layer's prefix.
std::string scoped(std::string_view text, std::initializer_list<std::string_view> values = {});

/// What is thrown for the code of a device's ERROR reply.
std::string ofDeviceCode(std::string_view code);

/// Whether trying again may help: a CRC error or interference, with or without the prefix.
bool isTransient(std::string_view error);

} // namespace qv::NDIErrors
