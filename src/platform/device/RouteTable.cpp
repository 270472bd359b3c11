/*
 * Decides whether the machine has a usable default route by scanning the text tables Linux keeps
 * under /proc/net. Each scan splits a row into columns, skips rows with too few, and accepts the
 * first all-zero destination whose interface and flags pass a shared test. IPv4 is tried first and
 * IPv6 only when that finds nothing.
 */
#include "platform/device/RouteTable.h"

#include <fstream>
#include <sstream>
#include <string>

namespace icetag {
namespace {

constexpr unsigned long kRouteUp = 0x0001;
constexpr unsigned long kRouteReject = 0x0200;

// The whole text must be hex: "0003" gives 3, while "3x" stops early and is refused. stoul throws
// on empty or oversized text, which also ends as false.
bool parseHex(const std::string& text, unsigned long& value) {
    try {
        size_t used = 0;
        value = std::stoul(text, &used, 16);
        return used == text.size();
    } catch (const std::exception&) {
        return false;
    }
}

// Loopback never leads out, and flags that can't be read count as unusable.
bool usable(const std::string& iface, const std::string& flagsText) {
    unsigned long flags = 0;
    if (iface == "lo" || !parseHex(flagsText, flags)) return false;
    return (flags & kRouteUp) && !(flags & kRouteReject);
}

}  // namespace

bool RouteTable::hasIpv4DefaultRoute(std::istream& table) {
    std::string line;
    std::getline(table, line);  // column headings
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string iface, destination, gateway, flags, refCount, use, metric, mask;
        if (!(fields >> iface >> destination >> gateway >> flags >> refCount >> use >> metric >>
              mask))
            continue;
        if (destination == "00000000" && mask == "00000000" && usable(iface, flags)) return true;
    }
    return false;
}

bool RouteTable::hasIpv6DefaultRoute(std::istream& table) {
    std::string line;
    // Unlike the IPv4 table, this one has no heading row to drop.
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string destination, prefix, source, sourcePrefix, nextHop, metric, refCount, use,
            flags, iface;
        if (!(fields >> destination >> prefix >> source >> sourcePrefix >> nextHop >> metric >>
              refCount >> use >> flags >> iface))
            continue;
        if (destination == std::string(32, '0') && prefix == "00" && usable(iface, flags))
            return true;
    }
    return false;
}

bool RouteTable::systemHasDefaultRoute() {
    std::ifstream v4("/proc/net/route");
    if (v4 && hasIpv4DefaultRoute(v4)) return true;
    std::ifstream v6("/proc/net/ipv6_route");
    return v6 && hasIpv6DefaultRoute(v6);
}

}  // namespace icetag
