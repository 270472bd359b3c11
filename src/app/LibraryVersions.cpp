/*
 * Builds a plain-text report, one component a line, from two kinds of source: calls into SDL2,
 * SDL2_mixer and SQLite, and header macros for Bullet, Detour, nlohmann-json and CLI11, which are
 * fixed at compile time.
 */
#include "app/LibraryVersions.h"

#include <DetourNavMesh.h>
#include <LinearMath/btScalar.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <sqlite3.h>

#include <CLI/Version.hpp>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/GameVersion.h"

namespace icetag {

namespace {
std::string Dotted(int major, int minor, int patch) {
    return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
}
}  // namespace

std::string VersionReport() {
    SDL_version sdl;
    SDL_GetVersion(&sdl);
    // Points at a struct the mixer library owns, so it must not be freed; SDL_GetVersion instead
    // fills the local one.
    const SDL_version* mixer = Mix_Linked_Version();
    std::ostringstream out;
    // Bullet packs its version into one integer, so 325 splits into 325 / 100 = 3 and 325 % 100 =
    // 25, printed as 3.25.
    out << "icetag " << GameVersion() << "\n"
        << "SDL2 " << Dotted(sdl.major, sdl.minor, sdl.patch) << "\n"
        << "SDL2_mixer " << Dotted(mixer->major, mixer->minor, mixer->patch) << "\n"
        << "Bullet " << BT_BULLET_VERSION / 100 << "." << BT_BULLET_VERSION % 100 << "\n"
        << "SQLite " << sqlite3_libversion()
        << "\n"
        // The navigation library carries no release number, only its navmesh data format.
        << "Recast/Detour navmesh format " << DT_NAVMESH_VERSION << "\n"
        << "nlohmann-json "
        << Dotted(NLOHMANN_JSON_VERSION_MAJOR, NLOHMANN_JSON_VERSION_MINOR,
                  NLOHMANN_JSON_VERSION_PATCH)
        << "\n"
        << "CLI11 " << CLI11_VERSION;
    // The last line carries no trailing newline.
    return out.str();
}

}  // namespace icetag
