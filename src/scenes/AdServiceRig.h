#pragma once

#include "content/AdSettings.h"

namespace icetag {

class AdsManager;
class Engine;

// Places the ad service and its "loading" cover in the scene being built, unless one from an
// earlier scene is still alive: the service lives for the whole run, and a second one would
// start a second banner and a second interstitial cycle.
AdsManager& PlaceAdService(Engine& engine, const AdSettings& settings);

}  // namespace icetag
