#pragma once

#include <cstdint>

/// Serial devices through POSIX terminal I/O. Unless noted, a function answers 0, or -1 after one line on standard
/// output. The functions share no state; one port is used by one thread at a time.
namespace KTX {

struct SerialParams {
    char deviceName[256];
    std::int32_t bitrate; ///< 300, 600, 1200, 2400, 4800, 9600, 19200, 38400, 57600 or 115200
    std::int32_t parity;  ///< 0 none, 1 odd, 2 even
    std::int32_t databits;
    std::int32_t stopbits;
    std::int32_t hardwareHandshake; ///< RTS/CTS
    std::int32_t softwareHandshake; ///< XON/XOFF
    std::int32_t blocking;
    std::int32_t crnlMapping; ///< a received CR becomes NL, and a received NL becomes CR
    std::int32_t canonical;   ///< one read returns at most one line
};

struct SerialPort {
    char deviceName[256] = {};
    int fd = -1;
};

/// 1200 bit/s, 8N1, hardware handshake, blocking, raw.
void initSerialParams(SerialParams* params);

/// If the device opens but refuses the settings, it stays open until closeSerialPort.
int openSerialPort(SerialPort* port, SerialParams* params);
int closeSerialPort(SerialPort* port);

/// One read or write: the byte count, or -1 with errno set.
int readfromSerialPort(SerialPort* port, char* buffer, int n);
int writetoSerialPort(SerialPort* port, const char* data, int n);

/// 0 when the port has input; -1, silently, on a time-out or an error.
int waitforoneSerialPort(SerialPort* port, long milliseconds);

/// The same for up to 32 ports. Bit i of the mask tells whether port i has input.
int waitforallSerialPorts(SerialPort** ports, int count, int* mask, long milliseconds);

int setRTSSerialPort(SerialPort* port, int on);
int sendBreakSerialPort(SerialPort* port);

} // namespace KTX
