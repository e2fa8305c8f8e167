/*
 * Reports a local network when getifaddrs lists an interface other than loopback that is up,
 * running and has an address.
 */
#include "engine/network/reachability.h"

#include <ifaddrs.h>
#include <net/if.h>

namespace engine {

InternetReachability CurrentInternetReachability() {
    ifaddrs* interfaces = nullptr;
    if (::getifaddrs(&interfaces) != 0) return InternetReachability::NotReachable;
    bool up = false;
    for (ifaddrs* i = interfaces; i && !up; i = i->ifa_next) {
        const unsigned flags = i->ifa_flags;
        // ifa_addr may be null, and such an entry does not count.
        up = i->ifa_addr && (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    ::freeifaddrs(interfaces);
    return up ? InternetReachability::ViaLocalAreaNetwork : InternetReachability::NotReachable;
}

}  // namespace engine
