#pragma once

#include <istream>

namespace icetag {

// Reads the kernel's routing tables (/proc/net/route, /proc/net/ipv6_route). A usable default
// route is the cheapest honest sign of an internet connection: no traffic, no waiting.
class RouteTable {
  public:
    static bool hasIpv4DefaultRoute(std::istream& procNetRoute);
    static bool hasIpv6DefaultRoute(std::istream& procNetIpv6Route);
    // Both tables of the running system; false when neither can be read.
    static bool systemHasDefaultRoute();
};

}  // namespace icetag
