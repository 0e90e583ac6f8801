#pragma once

#include <cstdint>

// A client for the services of a Dravik scanner. This is the project's own, and does not speak a real scanner's
// protocol: over TCP, every message in either direction is a 4-byte big-endian length and that many bytes.
//
// The program relies on the following, and so must a library that replaces this one:
// - A descriptor is a socket that the caller owns. It ends the connection with close(2).
// - poll(2) on it tells whether there is anything to receive, because nothing is read beyond the current record.
//   Waiting for a silent service is thus the caller's business.
// - Every wait in here is bounded, but for the system's lookup of a host name.
// - Any thread may call, one at a time for each descriptor. No call raises SIGPIPE.

extern "C" {

/// Comes before the first connection. Answers 0.
int plox_init();

/// Connects within a second and sends one message: the service, a blank and the parameters, which mean nothing to the
/// client. The port is a decimal number. Answers a descriptor of 1 or more, or -1.
int plox_connect(const char* host, const char* port, const char* service, const char* parameters);

/// Starts the service's output with the message "start". Answers as plox_send_input does.
int plox_send_start(int descriptor);

/// Receives one record into `*buffer`. `*length` is the buffer's size before the call and the record's after it.
/// The length is 0 if the record is too long for the buffer, which skips it, or is not whole after `timeoutMs`, in
/// which case the next call goes on with it. Answers 0, or -1 if the connection is lost.
int plox_recv_output(int descriptor, char** buffer, int* length, int timeoutMs);

/// Sends one record. Answers 0, or -1 if the connection is lost or has not taken the record within five seconds.
int plox_send_input(int descriptor, const void* data, int length);

// In place, between network and host order.
void plox_ints_from_net(std::int32_t* values, int count);
void plox_floats_from_net(float* values, int count);
void plox_shorts_from_net(std::int16_t* values, int count);
/// For 32-bit words of any type.
void plox_floats_to_net(void* words, int count);
}
