#pragma once

// The screens that the platform services draw with on this machine: the busy indicator, notices and toasts, the
// games service's leaderboard and achievement screens, the game's own advertisement cards and the test store's
// sheet. InstallServiceViews puts them in place of the services' defaults, which show nothing; it runs by itself
// as the program starts, and again wherever a test has put other views in place.

namespace ZorvKel3 {

void InstallServiceViews();

} // namespace ZorvKel3
