#include "framework/native/pc_tool.h"

PCTool::PCTool(ReachabilityProbe probe) : probe_(std::move(probe)) {}

NetworkStatus PCTool::GetNetworkStatus() {
    return probe_() == engine::InternetReachability::NotReachable ? NetworkStatus::NotReachable
                                                                  : NetworkStatus::WIFI;
}
