/*
 * Drives the plox client functions over a real local connection whose far end the test plays
 * itself. The fixture connects before each test and checks the request that the client sends; the
 * tests then write raw bytes on the server side and read records back through receive() and
 * nextRecord(). Because the test decides how the bytes are split, partial, oversized and
 * broken-off records can be produced at will.
 */
#include "simulators/DravikSimulator.h"

#include <gtest/gtest.h>
#include <plox.h>

namespace qv::test {
namespace {

constexpr auto message = DravikSimulator::message;

struct Plox : testing::Test {
    void SetUp() override { connect(); }

    void connect()
    {
        client.close();
        client = FileDescriptor(plox_connect("localhost", std::to_string(listener.port()).c_str(), "image", "-a 1"));
        ASSERT_GE(client.get(), 1);
        server = listener.accept();
        // The request is a four-byte big-endian length, here 10, and then the ten characters of
        // the text, 14 bytes together.
        ASSERT_EQ(server.receive(14), std::string("\0\0\0\x0aimage -a 1", 14));
    }

    /// One call, with room for five bytes, as soon as there is input.
    std::string receive()
    {
        EXPECT_EQ(StopSignal::none().waitFor(client.get(), POLLIN, patience), IoStatus::Done);
        std::vector<char> buffer(5);
        char* data = buffer.data();
        int length = 5;
        return plox_recv_output(client.get(), &data, &length, 50) == 0 ? std::string(data, length) : "lost";
    }

    /// The first record that is not empty.
    std::string nextRecord()
    {
        std::string record;
        // An empty string means that the call ended without a record to hand over. "lost" is not
        // empty, so a broken connection ends the loop too.
        while (record.empty() && !HasFailure())
            record = receive();
        return record;
    }

    TcpListener listener;
    FileDescriptor client;
    Channel server;
};

TEST_F(Plox, KeepsAPartialRecordOverTimeOuts)
{
    const std::string stream = message("hello");
    for (const char byte : stream.substr(0, stream.size() - 1)) {
        server.send({&byte, 1});
        EXPECT_EQ(receive(), "");
    }
    server.send("o");
    EXPECT_EQ(receive(), "hello");
}

TEST_F(Plox, SkipsWhatIsTooLongAndLeavesTheNextRecordOnTheSocket)
{
    // The buffer holds five bytes, so six characters are already too long. All records go out in
    // one send; a client that read past the end of "one" and dropped the surplus would lose "two".
    server.send(message("sixsix") + message("") + message(std::string(40000, 'x')) + message("one") + message("two"));
    EXPECT_EQ(nextRecord(), "one");
    EXPECT_EQ(nextRecord(), "two");
}

TEST_F(Plox, ReportsALostConnectionAndStartsTheNextAfresh)
{
    // Six bytes end inside the record. If they outlived the connection, they would spoil "new"
    // below.
    server.send(message("hello").substr(0, 6));
    server.close();
    EXPECT_EQ(nextRecord(), "lost");
    // TCP may still accept a send after the peer has closed, so the failure is awaited.
    EXPECT_TRUE(waitUntil([&] { return plox_send_input(client.get(), "x", 1) == -1; }));

    connect();
    server.send(message("new"));
    EXPECT_EQ(nextRecord(), "new");
}

TEST_F(Plox, RefusesAddressesThatLeadNowhere)
{
    const std::string port = std::to_string(listener.port());
    // Adding 65536 leaves the low sixteen bits equal to the listener's port, so a number cut to
    // sixteen bits would connect after all.
    const std::pair<std::string, std::string> cases[] = {{"", port},
                                                         {"127.0.0.1", ""},
                                                         {"127.0.0.1", port + "x"},
                                                         {"127.0.0.1", std::to_string(listener.port() + 65536)},
                                                         {"127.0.0.1", std::to_string(reservePort())}};
    for (const auto& [host, portText] : cases)
        EXPECT_EQ(plox_connect(host.c_str(), portText.c_str(), "image", ""), -1) << host << ':' << portText;
}

} // namespace
} // namespace qv::test
