/*
 * Checks what Device reports about memory, network and quitting, with and without overrides, and
 * how RouteTable finds a default route. The device tests compare with values measured on the
 * running machine; the route tests feed written-out tables through string streams, so they don't
 * depend on the machine's network.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/device/Device.h"
#include "platform/device/RouteTable.h"

namespace icetag {
namespace {

int memTotalMb() {
    std::ifstream in("/proc/meminfo");
    std::string label, unit;
    long long kb = 0;
    // Reads lines of label, number and unit, and stops at the first that doesn't fit. A missing
    // file skips the loop and gives -1, which makes the caller leave out its comparison.
    while (in >> label >> kb >> unit)
        if (label == "MemTotal:") return static_cast<int>(kb / 1024);
    return -1;
}

TEST(Device, MemoryIsTheMachinesUnlessOverridden) {
    Device real;
    const int measured = real.SystemMemorySize();
    ASSERT_GT(measured, 0);
    const int fromProc = memTotalMb();
    if (fromProc > 0) {
        // Allows one percent plus 1 MB: for 8000 MB that is 81.
        EXPECT_NEAR(measured, fromProc, fromProc / 100 + 1);
    }

    Device small(DeviceOverrides{.memoryMb = 1024});
    EXPECT_EQ(small.SystemMemorySize(), 1024);
    // Clearing the override brings back the measured value.
    small.overrideMemoryMb(std::nullopt);
    EXPECT_EQ(small.SystemMemorySize(), measured);
}

TEST(Device, OfflineOverridesReachabilityAndCanChangeDuringARun) {
    Device device(DeviceOverrides{.memoryMb = std::nullopt, .offline = true});
    EXPECT_EQ(device.InternetReachability(), NetworkReachability::NotReachable);
    device.setOffline(false);
    // Compared with a fresh measurement, since the machine running the test may itself have no
    // network.
    EXPECT_EQ(device.InternetReachability(), Device::measuredReachability());
    device.setOffline(true);
    EXPECT_EQ(device.InternetReachability(), NetworkReachability::NotReachable);
}

TEST(Device, QuitIsARequestTheRunnerReads) {
    Device device;
    EXPECT_FALSE(device.quitRequested());
    device.Quit();
    EXPECT_TRUE(device.quitRequested());
}

const char* kIpv4Header =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

TEST(RouteTable, FindsAnUsableIpv4DefaultRoute) {
    struct Case {
        const char* name;
        std::string rows;
        bool expected;
    };
    // An IPv4 default route has zero destination and mask. The well-formed rows that don't count
    // have a nonzero destination, flags without the low bit that marks a route as up, or the
    // loopback interface.
    const Case cases[] = {
        {"default via gateway",
         "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n"
         "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n",
         true},
        {"local subnet only", "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n",
         false},
        {"default route down", "eth0\t00000000\t010200C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n",
         false},
        {"default on loopback", "lo\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n",
         false},
        {"no routes", "", false},
        {"malformed rows are skipped",
         "junk\nwlan0\t00000000\tZZ\n"
         "wlan0\t00000000\t0101A8C0\t0003\t0\t0\t600\t00000000\t0\t0\t0\n",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::istringstream table(std::string(kIpv4Header) + c.rows);
        EXPECT_EQ(RouteTable::hasIpv4DefaultRoute(table), c.expected);
    }
}

TEST(RouteTable, FindsAnUsableIpv6DefaultRouteButNotTheRejectRoute) {
    const std::string zeros(32, '0');
    // Also all zeros with prefix length 00, so it looks like a default route, but it is on lo and
    // must not count.
    const std::string reject =
        zeros + " 00 " + zeros + " 00 " + zeros + " ffffffff 00000001 00000000 00200200       lo\n";
    const std::string viaEth = zeros + " 00 " + zeros + " 00 fd000000000000000000000000000001" +
                               " 00000400 00000002 00000000 00000003     eth0\n";
    const std::string linkLocal = "fe800000000000000000000000000000 40 " + zeros + " 00 " + zeros +
                                  " 00000100 00000002 00000000 00000001     eth0\n";
    std::istringstream withDefault(linkLocal + viaEth + reject);
    EXPECT_TRUE(RouteTable::hasIpv6DefaultRoute(withDefault));
    std::istringstream rejectOnly(linkLocal + reject);
    EXPECT_FALSE(RouteTable::hasIpv6DefaultRoute(rejectOnly));
}

}  // namespace
}  // namespace icetag
