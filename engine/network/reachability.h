#pragma once
// Whether this machine can reach the internet, as far as it knows without
// sending anything: a network interface other than loopback is up.
namespace engine {

enum class InternetReachability {
    NotReachable,
    ViaCarrierDataNetwork,  // mobile data; a desktop never reports it
    ViaLocalAreaNetwork,
};

InternetReachability CurrentInternetReachability();

}  // namespace engine
