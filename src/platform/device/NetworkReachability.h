#pragma once

namespace icetag {

// How the device reaches the internet. Callers test against NotReachable only.
enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork
};

}  // namespace icetag
