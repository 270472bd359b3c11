/*
 * Answers how much memory the machine has and whether it can reach the internet, with overrides
 * winning over measurement. Memory comes from sysconf, then from /proc/meminfo, and is 0 when
 * neither gives a figure. Reachability is read off the routing tables without sending traffic.
 */
#include "platform/device/Device.h"

#include <unistd.h>

#include <fstream>
#include <string>

#include "platform/device/RouteTable.h"

namespace icetag {
namespace {

int memInfoMb() {
    std::ifstream in("/proc/meminfo");
    std::string label, unit;
    long long kilobytes = 0;
    while (in >> label >> kilobytes >> unit)
        if (label == "MemTotal:") return static_cast<int>(kilobytes / 1024);
    return 0;
}

}  // namespace

int Device::SystemMemorySize() const {
    return overrides_.memoryMb ? *overrides_.memoryMb : measuredMemoryMb();
}

NetworkReachability Device::InternetReachability() const {
    // Offline is tested first, so it wins when both flags are set.
    if (overrides_.offline) return NetworkReachability::NotReachable;
    if (overrides_.online) return NetworkReachability::ReachableViaLocalAreaNetwork;
    return measuredReachability();
}

int Device::measuredMemoryMb() {
    long pages = sysconf(_SC_PHYS_PAGES);
    long pageSize = sysconf(_SC_PAGE_SIZE);
    // sysconf gives -1 on failure. Widening before the product avoids overflow where long has 32
    // bits: 4194304 pages of 4096 bytes make 16384 MB.
    if (pages > 0 && pageSize > 0)
        return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
    return memInfoMb();
}

NetworkReachability Device::measuredReachability() {
    // A desktop has no carrier network: any route out counts as the local network.
    return RouteTable::systemHasDefaultRoute() ? NetworkReachability::ReachableViaLocalAreaNetwork
                                               : NetworkReachability::NotReachable;
}

}  // namespace icetag
