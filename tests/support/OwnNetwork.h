#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

namespace qv::test {

/// For tests that send to or join a group, which outside a namespace would reach the machine's real network. Their
/// executable is made with qv_add_multicast_test.
class OwnNetworkTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!std::getenv("QV_OWN_NETWORK"))
            GTEST_SKIP() << "needs a network namespace of its own; see tests/support/own-network";
    }
};

} // namespace qv::test
