/*
 * Plugs into Detour's tile cache: a compressor that copies layer bytes unchanged, and a mesh step
 * that settles each polygon's area and flags before the tile's navmesh data is built.
 */
#include "platform/nav/TileCacheParts.h"

#include <DetourNavMeshBuilder.h>

#include <cstring>

namespace icetag {

dtStatus PlainTileCompressor::compress(const unsigned char* buffer, const int bufferSize,
                                       unsigned char* compressed, const int maxCompressedSize,
                                       int* compressedSize) {
    // Output is as long as the input, so equal sizes fit; on failure neither the buffer nor the
    // size is written.
    if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(compressed, buffer, bufferSize);
    *compressedSize = bufferSize;
    return DT_SUCCESS;
}

dtStatus PlainTileCompressor::decompress(const unsigned char* compressed, const int compressedSize,
                                         unsigned char* buffer, const int maxBufferSize,
                                         int* bufferSize) {
    if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(buffer, compressed, compressedSize);
    *bufferSize = compressedSize;
    return DT_SUCCESS;
}

void WalkablePolygons::process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                               unsigned short* polyFlags) {
    for (int i = 0; i < params->polyCount; ++i) {
        // Areas other than the walkable marker keep their id, yet their polygons still get
        // kWalkFlag.
        if (polyAreas[i] == DT_TILECACHE_WALKABLE_AREA) polyAreas[i] = 0;
        polyFlags[i] = kWalkFlag;
    }
}

}  // namespace icetag
